// The page: the game's window in the browser. The game itself runs in the WebAssembly module;
// this front end passes the player's commands to it and shows and says what it is told, with the
// names and words the module gives it.

import { Board } from './board.js';
import { keepFitted } from './fit.js';

const element = (id) => document.getElementById(id);
const root = document.documentElement;

// The page's own line in place of the game, where it cannot start or go on.
function showInstead(lineId, words) {
  root.classList.remove('started');
  element('loading').hidden = true;
  const line = element(lineId);
  if (words !== undefined) line.textContent = words;
  line.hidden = false;
}

async function loadGame() {
  const { default: createQueensModule } = await import('./queens.js');
  return Promise.all([
    createQueensModule(),
    fetch('queen.svg').then((answer) => {
      if (!answer.ok) throw new Error(`queen.svg: ${answer.status}`);
      return answer.text();
    }),
  ]);
}

// Where the page's first script refused to start (opened from disk, no WebAssembly), it has said
// why already.
const loaded = root.dataset.refused ? null : await loadGame().catch((error) => {
  console.error(error);
  showInstead('not-started');
  return null;
});
if (loaded) {
  try {
    startGame(...loaded);
  } catch (error) {
    console.error(error);
    showInstead('not-started');
  }
}

function startGame(module, queenPicture) {
  const texts = module.texts();

  const messageLine = element('message-line');
  const spoken = element('spoken');
  const startButton = element('start');
  const clearButton = element('clear');
  const modes = element('modes');
  const playerMode = element('player-mode');
  const programMode = element('program-mode');
  const target = element('target');
  const targetCount = element('target-count');

  // A live region says what is put in it; a new element with the same words is said again.
  function putWords(region, words) {
    const line = document.createElement('span');
    line.textContent = words;
    region.replaceChildren(line);
  }

  // The message line is said aloud only where the game says so: a silent change happens while the
  // line does not speak.
  function showMessage(words, aloud) {
    if (aloud) {
      putWords(messageLine, words);
      return;
    }
    if (messageLine.textContent === words) return;
    messageLine.setAttribute('aria-live', 'off');
    putWords(messageLine, words);
    setTimeout(() => messageLine.setAttribute('aria-live', 'polite'));
  }

  function say(words) {
    putWords(spoken, words);
  }

  let board;
  const game = new module.Game({
    showMessage,
    say,
    showTarget,
    showMode(player) {
      modes.classList.remove('fresh');
      startButton.disabled = player;
      playerMode.setAttribute('aria-checked', String(player));
      programMode.setAttribute('aria-checked', String(!player));
    },
    showClearedBoard() {
      board?.markChanged();
    },
    squarePlayed() {
      board.showChanges();
    },
    runStarted() {},
    runEnded() {
      board.markChanged();
    },
  });

  // A run goes in tasks of a few milliseconds of slices each, so that the player's commands are
  // handled between them and the board is drawn at the screen's frames.
  const sliceMilliseconds = 4;
  const slices = new MessageChannel();
  function nextTask() {
    return new Promise((resolve) => {
      slices.port1.onmessage = resolve;
      slices.port2.postMessage(null);
    });
  }

  async function runSearch() {
    if (!game.start()) return;
    do {
      game.searchSlices(sliceMilliseconds);
      board.markChanged();
      await nextTask();
    } while (game.continueRun());
  }

  function press(column, row) {
    game.press(column, row);
    board.markChanged();
  }

  function showTarget() {
    const number = game.target();
    targetCount.textContent = String(number);
    target.setAttribute('aria-valuenow', String(number));
    target.setAttribute('aria-valuetext', String(number));
  }

  // The arrows step the number silently, as the desktop's do.
  function stepTargetByArrow(step) {
    game.setTarget(game.target() + step);
    showTarget();
  }

  function chooseMode(player) {
    game.chooseMode(player);
  }

  // The mode buttons in the order the screen shows them: the arrows step through them and choose
  // the one they reach; at either end the focus stays.
  const modeButtons = [programMode, playerMode];
  function modeKey(event) {
    const step = { ArrowLeft: -1, ArrowUp: -1, ArrowRight: 1, ArrowDown: 1 }[event.key];
    if (step === undefined) return;
    event.preventDefault();
    const next = modeButtons.indexOf(event.currentTarget) + step;
    if (next < 0 || next >= modeButtons.length) {
      say(module.modeButtonAtEnd(event.currentTarget.textContent, step > 0));
      return;
    }
    modeButtons[next].focus();
    modeButtons[next].click();
  }

  function openHelpPage() {
    window.open(element('help-page').href, '_blank');
  }

  function showNames() {
    element('question-first-line').textContent = texts.question;
    element('question-second-line').textContent = texts.questionContinued;
    startButton.textContent = texts.start;
    clearButton.textContent = texts.clear;
    playerMode.textContent = texts.playerMode;
    programMode.textContent = texts.programMode;
    target.setAttribute('aria-label', texts.target);
    target.setAttribute('aria-valuemin', String(texts.fewestQueens));
    target.setAttribute('aria-valuemax', String(texts.mostQueens));
    element('target-up').setAttribute('aria-label', texts.targetUp);
    element('target-down').setAttribute('aria-label', texts.targetDown);
    element('count-caption').textContent = texts.countCaption;
    element('queens-caption').textContent = texts.queensCaption;
    for (const [link, name, tip, description] of [
      [element('home-page'), texts.homePage, texts.homePageTip, texts.homePageDescription],
      [element('help-page'), texts.helpPage, texts.helpPageTip, texts.helpPageDescription],
    ]) {
      link.setAttribute('aria-label', name);
      link.setAttribute('aria-description', description);
      link.title = tip;
    }
  }

  showNames();
  modes.classList.add('fresh');
  board = new Board(module, game, texts, queenPicture, { onPress: press, onSay: say });
  showTarget();
  game.begin();
  // Drawn at the window's scale on the screen as it is, and again at every change. Where the board
  // cannot be drawn, the module has stopped: the page says so in place of a game that cannot go on.
  board.refit = keepFitted(element('window'), board.canvas, (scale, ratio) => {
    try {
      board.fitScreen(scale, ratio);
    } catch (error) {
      console.error(error);
      showInstead('not-drawn', texts.boardNotDrawn);
    }
  });

  startButton.addEventListener('click', runSearch);
  clearButton.addEventListener('click', () => {
    game.clearOrStop();
    board.markChanged();
  });
  playerMode.addEventListener('click', () => chooseMode(true));
  programMode.addEventListener('click', () => chooseMode(false));
  for (const button of modeButtons) button.addEventListener('keydown', modeKey);
  element('target-up').addEventListener('click', () => stepTargetByArrow(1));
  element('target-down').addEventListener('click', () => stepTargetByArrow(-1));
  target.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key === 'ArrowUp' || event.key === 'ArrowDown') game.stepTarget(event.key === 'ArrowUp' ? 1 : -1);
    else if (/^[0-9]$/.test(event.key)) game.typeTarget(Number(event.key));
    else return;
    event.preventDefault();
  });
  document.addEventListener('keydown', (event) => {
    if (event.key !== 'F1') return;
    event.preventDefault();
    openHelpPage();
  });
  // A long press on a touch screen calls up no menu: the window has none.
  let lastPointer = 'mouse';
  element('window').addEventListener('pointerdown', (event) => { lastPointer = event.pointerType; }, true);
  element('window').addEventListener('contextmenu', (event) => {
    if (lastPointer !== 'mouse') event.preventDefault();
  });
  window.addEventListener('pagehide', () => game.close());
  if (element('not-drawn').hidden) {
    root.classList.add('started');
    element('loading').hidden = true;
  }
  element('window').setAttribute('aria-busy', 'false');
  requestAnimationFrame(() => performance.mark('board shown'));
}
