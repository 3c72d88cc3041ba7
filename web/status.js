// The status line under the screen: what the program is doing, in the visitor's words. It follows
// the program's waits as the web host reports them: the intro until the program first waits for a
// line; a wait for a key without a deadline is a line to type; a wait with a deadline of a second
// or more is a pause, counted down in whole seconds (a key ends it when the pauses are skipped). The
// end says how the run ended: normally, by a break, or with the error report row, blanks and all,
// and what its code means on a line of its own. A screen reader hears a pause once, as it starts,
// not each second of its count.

const kTypeLine = 'Batti i valori e premi Invio';
const kIntro = 'Introduzione in corso';

// The text for a pause with `remainingMs` to go.
export function pauseText(remainingMs, untilKey) {
  const seconds = Math.ceil(remainingMs / 1000);
  return `Pausa: ancora ${seconds} s${untilKey ? ' (un tasto la termina)' : ''}`;
}

export class Status {
  #line;
  #meaning;
  #now;
  #timer = undefined;
  #counting = false;
  intro = false;

  // `line`, `meaning`: the elements of the status and of an error's meaning; `now`: the page's
  // clock in milliseconds (performance.now).
  constructor(line, meaning, now = () => performance.now()) {
    this.#line = line;
    this.#meaning = meaning;
    this.#now = now;
  }

  get text() {
    return this.#line.textContent;
  }

  started(intro) {
    this.#stopCounting();
    this.intro = intro;
    this.#show(intro ? kIntro : '');
    this.#meaning.textContent = '';
  }

  // `wait`: { untilKey, deadlineMs } as the keys report it, or null when the wait ends.
  waiting(wait) {
    if (wait === null) {
      if (this.#counting) this.#show('');
      this.#stopCounting();
      return;
    }
    const { untilKey, deadlineMs } = wait;
    if (untilKey && deadlineMs === null) {
      this.intro = false;
      this.#show(kTypeLine);
    } else if (!this.intro && deadlineMs !== null && deadlineMs - this.#now() >= 1000) {
      this.#count(deadlineMs, untilKey);
    }
  }

  ended({ reportRow, meaning, broken }) {
    this.#stopCounting();
    this.intro = false;
    if (reportRow) this.#show(reportRow);
    else this.#show(broken ? 'Interrotto con Ctrl+C' : 'Fine del programma.');
    this.#meaning.textContent = meaning;
  }

  #count(deadlineMs, untilKey) {
    this.#stopCounting();
    this.#counting = true;
    const tick = () => {
      const remaining = deadlineMs - this.#now();
      this.#show(pauseText(Math.max(remaining, 0), untilKey));
      // The next change of the whole seconds.
      if (remaining > 0) this.#timer = setTimeout(tick, remaining % 1000 || 1000);
    };
    tick();
    this.#line.setAttribute('aria-live', 'off');
  }

  #stopCounting() {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    if (this.#counting) this.#line.removeAttribute('aria-live');
    this.#counting = false;
  }

  #show(text) {
    if (this.#line.textContent !== text) this.#line.textContent = text;
  }
}
