// The board on the page: the game's pixels on a canvas at the screen's own resolution, and over
// it a grid of 64 cells that a screen reader reads and the keyboard moves through, as the desktop's
// board does. The board redraws at the next animation frame whatever squares changed.

const boardSize = 8;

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
        cell.tabIndex = column === 1 && row === 1 ? 6 : -1;
        cell.dataset.column = column;
        cell.dataset.row = row;
        line.append(cell);
        this.cells.push(cell);
      }
      this.grid.append(line);
    }
    this.cellAt(this.cursor).classList.add('cursor');
    this.grid.addEventListener('pointerdown', (event) => this.pointerDown(event));
    this.grid.addEventListener('keydown', (event) => this.keyDown(event));
    this.grid.addEventListener('focusin', (event) => this.focusIn(event));
    this.frameRequested = false;
    this.fitScreen();
  }

  cellAt({ column, row }) {
    return this.cells[(row - 1) * boardSize + column - 1];
  }

  // The board in device pixels of the screen the page is on now; redrawn whole where that changes.
  fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    if (ratio === this.ratio) return;
    this.ratio = ratio;
    const side = this.game.drawAt(ratio, this.queenPicture);
    this.side = side;
    this.canvas.width = side;
    this.canvas.height = side;
    this.canvas.style.width = `${side / ratio}px`;
    this.canvas.style.height = `${side / ratio}px`;
    const frame = this.game.frame();
    const inset = `${frame / ratio}px`;
    Object.assign(this.grid.style, { left: inset, top: inset, right: inset, bottom: inset });
    const square = (side - 2 * frame) / boardSize / ratio;
    this.grid.style.gridTemplateColumns = `repeat(${boardSize}, ${square}px)`;
    this.grid.style.gridTemplateRows = `repeat(${boardSize}, ${square}px)`;
    matchMedia(`(resolution: ${ratio}dppx)`).addEventListener('change', () => this.fitScreen(), { once: true });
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
  // keyboard's focus and cursor where they were.
  pointerDown(event) {
    event.preventDefault();
    if (event.button !== 0 || event.shiftKey || event.ctrlKey || event.altKey || event.detail > 1) return;
    const bounds = this.canvas.getBoundingClientRect();
    const square = this.game.squareAt(Math.floor((event.clientX - bounds.left) * this.ratio),
                                      Math.floor((event.clientY - bounds.top) * this.ratio));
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
    to.tabIndex = 6;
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
