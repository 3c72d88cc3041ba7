// What the program calls on the page, in one place: Module.page, each method named as the program's
// side of it (src/host/web/page_calls.cpp) names it. The program tells the page its screen's shape
// and its key codes at start-up; everything else is the page's own.

// `parts`: the page's screen, keys, paper and speaker, and `run`, what the page does at a run's
// start and end ({ started, ended, restartRequested }) and `fit`, which lays the screen out again.
export function programDoors({ screen, keys, paper, speaker, run }) {
  return {
    shape(shape) {
      screen.setShape(shape);
      run.fit();
    },
    keyCodes: (codes) => keys.setCodes(codes),

    started: () => run.started(),
    ended: (end) => run.ended(end),
    restartRequested: () => run.restartRequested(),

    takeKey: () => keys.take(),
    keysQueued: () => keys.queued(),
    takeBreaks: () => keys.takeBreaks(),
    keysEndPauses: () => keys.keysEndPauses(),
    takeEnd: () => keys.takeEnd(),
    wait: (timeoutMs, untilKey, deadlineMs) => keys.wait(timeoutMs, untilKey, deadlineMs),

    present: (on, off, rows) => screen.present(on, off, rows),

    print: (text) => paper.print(text),
    endJob: () => paper.endJob(),

    tone: (tone) => speaker.queued(tone),
    cut: (cut) => speaker.cut(cut),
  };
}
