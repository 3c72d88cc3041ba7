// The page's key events as the program's keys: the printable characters 32-126, Enter, Backspace,
// Escape, Left arrow and, for the rest, "another key"; Ctrl+C and Pause/Break (which browsers name
// "Pause", or "Cancel" with Ctrl) raise the break request. Keys the browser needs for itself stay
// the browser's: Tab, the function keys, and combinations with Ctrl (but Ctrl+C), Alt or the system
// key; Ctrl with Alt is AltGr on some systems, which types characters such as @ and #. On a Mac
// keyboard Option (Alt) is the key that types such characters (Option+ò is @ on an Italian one), and
// no shortcut of the browser's: there a key with Option is the character it types.
// The program takes its keys from the queue where it waits; a key wakes a wait for a key, a break
// request any wait (a second break while the first is pending ends the program at once).

const kIgnored = new Set([
  'Shift', 'Control', 'Alt', 'AltGraph', 'Meta', 'OS', 'Fn', 'FnLock', 'Hyper', 'Super', 'Symbol',
  'CapsLock', 'NumLock', 'ScrollLock', 'Dead', 'Unidentified', 'Process', 'Compose', 'Tab',
]);
const kNamed = { Enter: 'enter', Backspace: 'backspace', Escape: 'escape', ArrowLeft: 'left' };

// One character of text as a key: a printable one, or another key.
export function keyOfCharacter(character) {
  const code = character.codePointAt(0);
  return code >= 32 && code <= 126 ? { key: 'printable', ch: code } : { key: 'other', ch: 0 };
}

// What a keydown event is for the program: a key, 'break', or null when it is not the program's.
// `event` needs key, ctrlKey, altKey, metaKey and isComposing, as a KeyboardEvent has them;
// `optionTypes`: the keyboard is a Mac's, whose Option key types characters.
export function keyOf(event, { optionTypes = false } = {}) {
  const { key } = event;
  if (key === 'Pause' || key === 'Cancel') return 'break';
  if (event.ctrlKey && !event.altKey && (key === 'c' || key === 'C')) return 'break';
  if (event.isComposing || kIgnored.has(key) || /^F\d+$/.test(key)) return null;
  const typedWithOption = optionTypes && event.altKey && !event.ctrlKey;
  if (event.metaKey || (event.ctrlKey !== event.altKey && !typedWithOption)) return null;
  if (key in kNamed) return { key: kNamed[key], ch: 0 };
  if ([...key].length === 1) return keyOfCharacter(key);
  return { key: 'other', ch: 0 };
}

// What an input event of the on-screen keyboard's field typed: keys in order.
export function keysOfInput(inputType, data) {
  if (inputType === 'deleteContentBackward') return [{ key: 'backspace', ch: 0 }];
  if (inputType === 'insertLineBreak' || inputType === 'insertParagraph') return [{ key: 'enter', ch: 0 }];
  if (inputType.startsWith('insert') && data) return [...data].map(keyOfCharacter);
  return [];
}

export class Keys {
  #queue = [];
  #breaks = 0;
  #codes = null;
  #wake = null;
  waiting = null;   // 'key' or 'time' while the program waits

  // The numbers of the program's key codes, by name.
  setCodes(codes) {
    this.#codes = codes;
  }

  push({ key, ch }) {
    this.#queue.push({ code: this.#codes[key], ch });
    if (this.waiting === 'key') this.#wake();
  }

  raiseBreak() {
    ++this.#breaks;
    this.#wake?.();
  }

  take() {
    return this.#queue.shift();
  }

  // How many break requests came since the last call.
  takeBreaks() {
    const breaks = this.#breaks;
    this.#breaks = 0;
    return breaks;
  }

  // A fresh run starts with an empty keyboard.
  clear() {
    this.#queue = [];
    this.#breaks = 0;
  }

  // Resolves at the next break request, after `timeoutMs` (never, when negative) or, with
  // `untilKey`, at the next key.
  wait(timeoutMs, untilKey) {
    return new Promise((resolve) => {
      let timer;
      const wake = () => {
        clearTimeout(timer);
        if (this.#wake === wake) {
          this.#wake = null;
          this.waiting = null;
        }
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
      this.waiting = untilKey ? 'key' : 'time';
      this.#wake = wake;
    });
  }
}
