// The page's key events as the program's keys: the printable characters 32-126, Enter, Backspace,
// Escape, Left arrow and, for the rest, "another key"; Ctrl+C and Pause/Break (which browsers name
// "Pause", or "Cancel" with Ctrl) raise the break request. Keys the browser needs for itself stay
// the browser's: Tab, the function keys, combinations with Ctrl (but Ctrl+C), Alt or the system
// key, Shift+Insert (paste), and Ctrl+C while text is selected on the page (copy); Ctrl with Alt is
// AltGr on some systems, which types characters such as @ and #. On a Mac keyboard Option (Alt) is
// the key that types such characters (Option+ò is @ on an Italian one), and no shortcut of the
// browser's: there a key with Option is the character it types. Pasted text becomes keys too: each
// line end an Enter, every other character as if typed.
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
// `event` needs key, ctrlKey, shiftKey, altKey, metaKey and isComposing, as a KeyboardEvent has
// them; `textSelected`: whether the page holds a selection, which Ctrl+C then copies;
// `optionTypes`: the keyboard is a Mac's, whose Option key types characters.
export function keyOf(event, { textSelected = false, optionTypes = false } = {}) {
  const { key } = event;
  if (key === 'Pause' || key === 'Cancel') return 'break';
  if (event.ctrlKey && !event.altKey && (key === 'c' || key === 'C')) return textSelected ? null : 'break';
  if (event.isComposing || kIgnored.has(key) || /^F\d+$/.test(key)) return null;
  if (key === 'Insert' && event.shiftKey) return null;
  const typedWithOption = optionTypes && event.altKey && !event.ctrlKey;
  if (event.metaKey || (event.ctrlKey !== event.altKey && !typedWithOption)) return null;
  if (key in kNamed) return { key: kNamed[key], ch: 0 };
  if ([...key].length === 1) return keyOfCharacter(key);
  return { key: 'other', ch: 0 };
}

// What an input event of the on-screen keyboard's field typed: keys in order. A composition (a
// phone keyboard's word, an input method's characters) types nothing while it changes: its
// committed text is typed once, at its end (keysOfText of compositionend's data).
export function keysOfInput(inputType, data) {
  if (inputType === 'deleteContentBackward') return [{ key: 'backspace', ch: 0 }];
  if (inputType === 'insertLineBreak' || inputType === 'insertParagraph') return [{ key: 'enter', ch: 0 }];
  if (/Composition/.test(inputType)) return [];
  if (inputType.startsWith('insert') && data) return keysOfText(data);
  return [];
}

// Pasted text as keys in order: CR LF, LF or CR is one Enter.
export function keysOfText(text) {
  const keys = [];
  text.split(/\r\n|\n|\r/).forEach((line, i) => {
    if (i > 0) keys.push({ key: 'enter', ch: 0 });
    for (const character of line) keys.push(keyOfCharacter(character));
  });
  return keys;
}

// Keys the program takes between two yields to the browser: a long paste goes in slices, so that a
// click or a Ctrl+C meanwhile is handled at once.
const kSliceKeys = 400;

// Runs `then` as a task of its own, after the browser's waiting events (input first); timers are
// not used, so a clock that tests hold still does not hold it.
function yieldToBrowser(then) {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    then();
  };
  channel.port2.postMessage(null);
}

export class Keys {
  #queue = [];
  #next = 0;   // the place of the next key in the queue: a paste's 100 000 keys are not shifted one by one
  #sliceLeft = kSliceKeys;
  #breaks = 0;
  #codes = null;
  #wake = null;
  #endRequested = false;
  #keysEndPauses = false;
  #onWait;
  waiting = null;   // 'key' or 'time' while the program waits

  // `onWait`: told what each wait waits for, { untilKey, deadlineMs } (the deadline on the page's
  // clock, null without one), and null when it ends.
  constructor(onWait = () => {}) {
    this.#onWait = onWait;
  }

  // The numbers of the program's key codes, by name.
  setCodes(codes) {
    this.#codes = codes;
  }

  // A key typed or pasted. It wakes any wait: the program then looks whether it ends its pause.
  push({ key, ch }) {
    this.#queue.push({ code: this.#codes[key], ch });
    this.#wake?.();
  }

  // Keys in order, as a paste brings them.
  pushAll(keys) {
    for (const { key, ch } of keys) this.#queue.push({ code: this.#codes[key], ch });
    if (keys.length > 0) this.#wake?.();
  }

  raiseBreak() {
    ++this.#breaks;
    this.#wake?.();
  }

  // Asks for the run's end at once: the next wait ends, and the program with it.
  requestEnd() {
    this.#endRequested = true;
    this.#wake?.();
  }

  // The "Salta le pause" switch: the program reads it at each wake-up, so the wait in progress
  // wakes to wait again by the new choice.
  setKeysEndPauses(on) {
    this.#keysEndPauses = on;
    this.#wake?.();
  }

  keysEndPauses() {
    return this.#keysEndPauses;
  }

  // Whether the end was asked for since the last call.
  takeEnd() {
    const requested = this.#endRequested;
    this.#endRequested = false;
    return requested;
  }

  // The next key, or nothing when none is queued or the slice is spent.
  take() {
    if (this.#sliceLeft === 0 || !this.queued()) return undefined;
    --this.#sliceLeft;
    const key = this.#queue[this.#next++];
    if (this.#next === this.#queue.length) this.#clearQueue();
    return key;
  }

  // Whether keys wait beyond the slice.
  queued() {
    return this.#next < this.#queue.length;
  }

  // How many break requests came since the last call.
  takeBreaks() {
    const breaks = this.#breaks;
    this.#breaks = 0;
    return breaks;
  }

  #clearQueue() {
    this.#queue = [];
    this.#next = 0;
  }

  // A fresh run starts with an empty keyboard.
  clear() {
    this.#clearQueue();
    this.#breaks = 0;
    this.#endRequested = false;
  }

  // Resolves at the next break request or end request, after `timeoutMs` (never, when negative)
  // or, with `untilKey`, at the next key. `deadlineMs`: when the wait ends on the page's clock.
  // A wait for a key while keys are queued is the end of a slice: it ends once the browser has run.
  wait(timeoutMs, untilKey, deadlineMs = null) {
    if (untilKey && this.queued()) {
      return new Promise((resolve) => yieldToBrowser(() => {
        this.#sliceLeft = kSliceKeys;
        resolve();
      }));
    }
    this.#sliceLeft = kSliceKeys;
    return new Promise((resolve) => {
      let timer;
      const wake = () => {
        clearTimeout(timer);
        if (this.#wake === wake) {
          this.#wake = null;
          this.waiting = null;
          this.#onWait(null);
        }
        resolve();
      };
      if (timeoutMs >= 0) timer = setTimeout(wake, timeoutMs);
      this.waiting = untilKey ? 'key' : 'time';
      this.#wake = wake;
      this.#onWait({ untilKey, deadlineMs });
    });
  }
}
