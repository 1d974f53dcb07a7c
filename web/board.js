// The board on the page: the game's pixels on a canvas at the screen's own resolution and the
// window's scale, and over it a grid of 64 cells that a screen reader reads and the keyboard moves
// through, as the desktop's board does. The board redraws at the next animation frame whatever
// squares changed.

const boardSize = 8;
// The board's top-left pixel in the window at its designed size; the frame lies around it.
const boardPlace = { left: 24, top: 128 };

export class Board {
  constructor(module, game, texts, queenPicture, { onPress, onSay }) {
    this.queenPicture = queenPicture;
    this.module = module;
    this.game = game;
    this.onPress = onPress;
    this.onSay = onSay;
    this.howToPlay = texts.howToPlay;
    this.canvas = document.getElementById('board-pixels');
    this.frame = document.getElementById('board-frame');
    this.grid = document.getElementById('board');
    this.grid.setAttribute('aria-label', texts.board);
    this.cursor = { column: 1, row: 1 };
    this.cells = [];
    for (let row = 1; row <= boardSize; ++row) {
      const line = document.createElement('div');
      line.setAttribute('role', 'row');
      for (let column = 1; column <= boardSize; ++column) {
        const cell = document.createElement('div');
        cell.setAttribute('role', 'gridcell');
        cell.tabIndex = column === 1 && row === 1 ? 0 : -1;
        cell.dataset.column = column;
        cell.dataset.row = row;
        line.append(cell);
        this.cells.push(cell);
      }
      this.grid.append(line);
    }
    this.cellAt(this.cursor).classList.add('cursor');
    this.grid.addEventListener('pointerdown', (event) => this.pointerDown(event));
    this.grid.addEventListener('mousedown', (event) => this.mouseDown(event));
    this.grid.addEventListener('keydown', (event) => this.keyDown(event));
    this.grid.addEventListener('focusin', (event) => this.focusIn(event));
    this.frameRequested = false;
    this.refit = () => {};
  }

  cellAt({ column, row }) {
    return this.cells[(row - 1) * boardSize + column - 1];
  }

  // The board drawn whole afresh in device pixels of the window's scale on the screen the page is
  // on now, its frame where the desktop's lies at that scale, on whole device pixels.
  fitScreen(scale, ratio) {
    const drawRatio = scale * ratio;
    if (drawRatio === this.drawRatio) return;
    this.drawRatio = drawRatio;
    const side = this.game.drawAt(drawRatio, this.queenPicture);
    this.side = side;
    this.canvas.width = side;
    this.canvas.height = side;
    this.canvas.style.width = `${side}px`;
    this.canvas.style.height = `${side}px`;
    const frame = this.game.frame();
    const [left, top] = [boardPlace.left, boardPlace.top].map((designed) => Math.round(designed * drawRatio));
    Object.assign(this.frame.style, {
      transform: `scale(${1 / drawRatio}) translate(${left - frame}px, ${top - frame}px)`,
    });
    this.frame.style.setProperty('--draw-ratio', drawRatio);
    const inset = `${frame}px`;
    Object.assign(this.grid.style, { left: inset, top: inset, right: inset, bottom: inset });
    const square = `${(side - 2 * frame) / boardSize}px`;
    this.grid.style.gridTemplateColumns = `repeat(${boardSize}, ${square})`;
    this.grid.style.gridTemplateRows = `repeat(${boardSize}, ${square})`;
    this.showChanges();
  }

  // Some squares may have changed: they are drawn at the next animation frame.
  markChanged() {
    if (this.frameRequested) return;
    this.frameRequested = true;
    requestAnimationFrame(() => {
      this.frameRequested = false;
      this.showChanges();
    });
  }

  showChanges() {
    const drawn = this.game.drawChangedSquares();
    if (drawn.length === 0) return;
    const context = this.canvas.getContext('2d');
    const pixels = new ImageData(new Uint8ClampedArray(this.game.pixels()), this.side, this.side);
    context.putImageData(pixels, 0, 0);
    for (const square of drawn) {
      const place = { column: square >> 4, row: square & 15 };
      this.cellAt(place).setAttribute('aria-label', this.game.squareName(place.column, place.row));
    }
  }

  // A press plays the square under it, as a click on the desktop's board does, and leaves the
  // keyboard's focus and cursor where they were. Every tap plays; of a mouse's clicks, the
  // second of a double click is ignored, as on the desktop, which the browser tells by the
  // click count of the mousedown (a pointerdown's count is 0 in some browsers).
  pointerDown(event) {
    if (event.pointerType !== 'touch') {
      // The place to the fraction of a pixel, which the mousedown that follows rounds.
      this.pointedAt = { clientX: event.clientX, clientY: event.clientY };
      return;
    }
    // The tap's own mouse events do not follow, nor the focus.
    event.preventDefault();
    if (event.isPrimary) this.press(event);
  }

  mouseDown(event) {
    event.preventDefault();
    const place = this.pointedAt ?? event;
    this.pointedAt = undefined;
    if (event.button !== 0 || event.shiftKey || event.ctrlKey || event.altKey) return;
    if (event.detail > 1 && event.detail % 2 === 0) return;
    this.press(place);
  }

  press({ clientX, clientY }) {
    // The screen may have changed without telling: the press goes by the board as it is now.
    this.refit();
    // The canvas's place comes through transforms in single precision: a press on a pixel's edge
    // may seem a hundred-thousandth of a pixel before it.
    const bounds = this.canvas.getBoundingClientRect();
    const devicePixel = (from, to, length) =>
      Math.floor(((to - from) * this.side) / length + 1e-3);
    const square = this.game.squareAt(devicePixel(bounds.left, clientX, bounds.width),
                                      devicePixel(bounds.top, clientY, bounds.height));
    if (square === 0) return;
    this.onPress(square >> 4, square & 15);
  }

  focusIn(event) {
    const cell = event.target.closest('[role="gridcell"]');
    if (cell && cell !== this.cellAt(this.cursor))
      this.moveCursor({ column: Number(cell.dataset.column), row: Number(cell.dataset.row) });
  }

  // The cursor goes where the game's rules take it; where that is the square it is on, a screen
  // reader is told why.
  stepCursor(key) {
    const step = this.module.stepCursor(this.cursor.column, this.cursor.row, key);
    if (step.column === this.cursor.column && step.row === this.cursor.row)
      this.onSay(step.words);
    else
      this.moveCursor({ column: step.column, row: step.row });
  }

  moveCursor(place) {
    const from = this.cellAt(this.cursor);
    from.classList.remove('cursor');
    from.tabIndex = -1;
    this.cursor = place;
    const to = this.cellAt(place);
    to.classList.add('cursor');
    to.tabIndex = 0;
    to.focus();
  }

  keyDown(event) {
    const { column, row } = this.cursor;
    const corner = event.ctrlKey && !event.shiftKey && !event.altKey && (event.key === 'Home' || event.key === 'End');
    if ((event.shiftKey || event.ctrlKey || event.altKey || event.metaKey) && !corner) return;
    const { CursorKey } = this.module;
    const cursorKey = {
      ArrowLeft: CursorKey.left, ArrowRight: CursorKey.right, ArrowUp: CursorKey.up, ArrowDown: CursorKey.down,
      Home: corner ? CursorKey.firstSquare : CursorKey.rowStart,
      End: corner ? CursorKey.lastSquare : CursorKey.rowEnd,
      PageUp: CursorKey.columnStart, PageDown: CursorKey.columnEnd,
    }[event.key];
    if (cursorKey !== undefined) {
      event.preventDefault();
      this.stepCursor(cursorKey);
      return;
    }
    const once = !event.repeat;
    switch (event.key) {
      case ' ':
      case 'Enter':
        if (once) this.onPress(column, row);
        break;
      case 'Delete':
      case 'Escape':
        if (once) this.onSay(this.howToPlay);
        break;
      case 'k':
      case 'K':
        if (once) this.game.askQueens();
        break;
      case 'v':
      case 'V':
        if (once) this.game.askFreeSquares();
        break;
      default:
        return;
    }
    event.preventDefault();
  }
}
