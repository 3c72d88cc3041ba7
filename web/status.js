// The status line under the screen: what the program is doing, in the visitor's words. It follows
// the program's waits as the web host reports them: the intro until the program first waits for a
// line; a wait for a key without a deadline is a line to type; a wait with a deadline of a second
// or more is a pause, counted down in whole seconds (a key ends it when the pauses are skipped). The
// end says how the run ended: normally, by a break, or with the error report row, blanks and all,
// and what its code means on a line of its own. A break request (Ctrl+C) while the program runs
// says at once what follows and how to end at once. A screen reader hears each text once through a
// live region of its own, and a pause once, as it starts, not each second of its count.

const kTypeLine = 'Batti i valori e premi Invio';
const kIntro = 'Introduzione in corso';
const kBreak = 'Ctrl+C: il programma si interrompe alla prossima domanda o stampa; un altro Ctrl+C lo termina subito';

// The text for a pause with `remainingMs` to go.
export function pauseText(remainingMs, untilKey) {
  const seconds = Math.ceil(remainingMs / 1000);
  return `Pausa: ancora ${seconds} s${untilKey ? ' (un tasto la termina)' : ''}`;
}

export class Status {
  #line;
  #meaning;
  #news;
  #breakShown = false;
  #now;
  #timer = undefined;
  #counting = false;
  intro = false;

  // `line`, `meaning`: the elements of the status and of an error's meaning; `news`: the live
  // region a screen reader hears; `now`: the page's clock in milliseconds (performance.now).
  constructor(line, meaning, news, now = () => performance.now()) {
    this.#line = line;
    this.#meaning = meaning;
    this.#news = news;
    this.#now = now;
  }

  get text() {
    return this.#line.textContent;
  }

  started(intro) {
    this.#stopCounting();
    this.#breakShown = false;
    this.intro = intro;
    this.#show(intro ? kIntro : '');
    this.#meaning.textContent = '';
  }

  // The first break request of a run.
  breakRequested() {
    if (this.#breakShown) return;
    this.#breakShown = true;
    this.#stopCounting();
    this.#show(kBreak);
  }

  // `wait`: { untilKey, deadlineMs } as the keys report it, or null when the wait ends.
  waiting(wait) {
    if (this.#breakShown) return;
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
    this.#breakShown = false;
    this.intro = false;
    if (reportRow) this.#show(reportRow);
    else this.#show(broken ? 'Interrotto con Ctrl+C' : 'Fine del programma.');
    this.#meaning.textContent = meaning;
  }

  #count(deadlineMs, untilKey) {
    this.#stopCounting();
    this.#counting = true;
    let first = true;
    const tick = () => {
      const remaining = deadlineMs - this.#now();
      this.#show(pauseText(Math.max(remaining, 0), untilKey), first);
      first = false;
      // The next change of the whole seconds.
      if (remaining > 0) this.#timer = setTimeout(tick, remaining % 1000 || 1000);
    };
    tick();
  }

  #stopCounting() {
    clearTimeout(this.#timer);
    this.#timer = undefined;
    this.#counting = false;
  }

  // `heard`: whether a screen reader hears the text too.
  #show(text, heard = true) {
    if (this.#line.textContent === text) return;
    this.#line.textContent = text;
    if (heard && text !== '') this.#news.textContent = text;
  }
}
