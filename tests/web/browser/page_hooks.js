// Put into every page the tests open, before the page's own scripts (inline, so that it needs no
// request of its own and works offline too). It keeps what the page reports as an error, for the
// engines whose driver has no events for that, in window.orvantoTest.errors. Run with `manualClock`
// true, it also puts the page's clock under the test: performance.now(), setTimeout and setInterval
// (and their clears) follow a clock that stands still until orvantoTest.clock.runFor() moves it, or
// orvantoTest.clock.resume() lets it run in real time from where it stands.
/* exported installOrvantoTestHooks */
function installOrvantoTestHooks(manualClock) {
  const errors = [];
  // A size observer's notifications left for the next frame are the browser's word, not a script's
  // error: the page lays itself out again in that frame. WebKit says so now and then after a resize.
  window.addEventListener('error', (event) => {
    if (!String(event.message).startsWith('ResizeObserver loop')) errors.push(event.message);
  });
  window.addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
  const consoleError = console.error.bind(console);
  console.error = (...args) => {
    errors.push(args.join(' '));
    consoleError(...args);
  };
  window.orvantoTest = { errors };
  if (!manualClock) return;

  const realSetTimeout = window.setTimeout.bind(window);
  const realClearTimeout = window.clearTimeout.bind(window);
  const realNow = performance.now.bind(performance);
  let stoppedAt = 0;     // the clock's time while it stands still
  let offset = null;     // in real time: the clock is realNow() - offset
  const timers = new Map();   // by id, in the order they were set: { at, every, callback, args, real }
  let lastId = 0;
  const time = () => (offset === null ? stoppedAt : realNow() - offset);

  function fire(id) {
    const timer = timers.get(id);
    if (!timer) return;
    if (timer.every === null) timers.delete(id);
    else {
      timer.at += timer.every;
      if (offset !== null) arm(id, timer);
    }
    timer.callback(...timer.args);
  }
  function arm(id, timer) {
    timer.real = realSetTimeout(() => fire(id), Math.max(0, timer.at - time()));
  }
  function set(callback, ms, args, repeats) {
    const delay = Math.max(0, Number(ms) || 0);
    const id = ++lastId;
    const timer = { at: time() + delay, every: repeats ? Math.max(1, delay) : null, callback, args };
    timers.set(id, timer);
    if (offset !== null) arm(id, timer);
    return id;
  }
  function clear(id) {
    const timer = timers.get(id);
    if (!timer) return;
    if (timer.real !== undefined) realClearTimeout(timer.real);
    timers.delete(id);
  }
  // A task after every microtask the last timer started: the program's continuations among them.
  const settle = () =>
    new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = () => resolve();
      channel.port2.postMessage(null);
    });

  window.setTimeout = (callback, ms, ...args) => set(callback, ms, args, false);
  window.setInterval = (callback, ms, ...args) => set(callback, ms, args, true);
  window.clearTimeout = clear;
  window.clearInterval = clear;
  performance.now = time;
  window.orvantoTest.clock = {
    // Fires, in order, every timer due within `ms`, each at its moment, letting the page run after each.
    async runFor(ms) {
      if (offset !== null) throw new Error('the clock runs in real time');
      const end = stoppedAt + ms;
      for (;;) {
        let nextId = null;
        for (const [id, timer] of timers) {
          if (timer.at <= end && (nextId === null || timer.at < timers.get(nextId).at)) nextId = id;
        }
        if (nextId === null) break;
        stoppedAt = Math.max(stoppedAt, timers.get(nextId).at);
        fire(nextId);
        await settle();
      }
      stoppedAt = end;
      await settle();
    },
    resume() {
      if (offset !== null) return;
      offset = realNow() - stoppedAt;
      for (const [id, timer] of timers) arm(id, timer);
    },
  };
}
