// The printer's paper: one sheet per job, where the printed text appears as it arrives, with
// "Scarica" (the sheet as a UTF-8 text file) and "Stampa" (the browser's print dialog, which shows
// that sheet only). The note that says where the printouts appear goes with the first sheet.

export class Paper {
  #container;
  #note;
  #sheet = null;
  #count = 0;

  constructor(container, note) {
    this.#container = container;
    this.#note = note;
  }

  print(text) {
    if (!this.#sheet) this.#sheet = this.#newSheet();
    this.#sheet.text.append(text);
    this.#sheet.text.scrollTop = this.#sheet.text.scrollHeight;
  }

  // The job is complete: the next text starts a new sheet.
  endJob() {
    if (!this.#sheet) return;
    this.#sheet.element.classList.remove('printing');
    this.#sheet = null;
  }

  #newSheet() {
    const number = ++this.#count;
    const element = document.createElement('article');
    element.className = 'sheet printing';
    element.setAttribute('aria-label', `Stampa ${number}`);
    const header = document.createElement('header');
    const title = document.createElement('h3');
    title.textContent = `Stampa ${number}`;
    const download = button('Scarica', `Scarica la stampa ${number} come testo`);
    const print = button('Stampa', `Stampa la stampa ${number}`);
    header.append(title, download, print);
    const text = document.createElement('pre');
    text.className = 'sheet-text';
    // Focusable, so that the keyboard scrolls it (the page leaves it the arrows and PageDown).
    text.tabIndex = 0;
    text.setAttribute('role', 'region');
    text.setAttribute('aria-label', `Testo della stampa ${number}`);
    element.append(header, text);
    this.#container.prepend(element);
    this.#container.hidden = false;
    this.#note.hidden = true;

    download.addEventListener('click', () => {
      const blob = new Blob([text.textContent], { type: 'text/plain;charset=utf-8' });
      const link = document.createElement('a');
      link.href = URL.createObjectURL(blob);
      link.download = `orvanto-stampa-${number}.txt`;
      link.click();
      setTimeout(() => URL.revokeObjectURL(link.href), 0);
    });
    print.addEventListener('click', () => {
      element.classList.add('to-print');
      document.body.classList.add('printing-sheet');
      window.addEventListener('afterprint', () => {
        element.classList.remove('to-print');
        document.body.classList.remove('printing-sheet');
      }, { once: true });
      window.print();
    });
    return { element, text };
  }
}

function button(label, description) {
  const element = document.createElement('button');
  element.type = 'button';
  element.textContent = label;
  element.setAttribute('aria-label', description);
  return element;
}
