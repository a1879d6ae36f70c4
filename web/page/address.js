// The page's address names the figure on the board and its step. It follows the board
// without a history entry per step, and at most four times a second: the browser drops a
// page's own address changes beyond some hundred in ten seconds, and playing or dragging
// would reach that. Writes keep a quarter of a second apart, whatever the rhythm of the
// inputs, and the newest address waits at most that long.
const Address = (() => {
  const every = 250;
  let written = -Infinity;  // when the last write was
  let waiting = null;       // the newest address not written yet
  let timer = null;

  function show(fragment) {
    waiting = fragment;
    if (timer) return;  // the write already due takes the newest address
    const wait = written + every - performance.now();
    if (wait <= 0) write();
    else schedule(wait);
  }
  function schedule(wait) {
    timer = setTimeout(due, wait);
    document.documentElement.dataset.addressWaiting = 'true';  // for whoever reads it
  }
  function due() {
    timer = null;
    const early = written + every - performance.now();
    if (early > 0) schedule(early);  // a timer may fire a little before its time
    else write();
  }
  function write() {
    const bare = location.href.replace(/#.*$/, '');
    history.replaceState(history.state, '', waiting ? waiting : bare);
    waiting = null;
    written = performance.now();
    delete document.documentElement.dataset.addressWaiting;
  }

  // An address typed or pasted into the address bar, as the browser reports it (a write of
  // the board's own address due just then must not take its place); under a dialog it
  // waits for the dialog to close. The write due gives way to the one the module sends.
  let pasted = null;
  const underDialog = () => $('about-dialog').open || $('colour-dialog').open;
  function open(hash) {
    if (underDialog()) {
      pasted = hash;
      return;
    }
    pasted = null;
    clearTimeout(timer);
    timer = null;
    waiting = null;
    delete document.documentElement.dataset.addressWaiting;
    run('gw_open_address', hand(hash));
  }
  function dialogClosed() {
    if (pasted !== null) open(pasted);
  }

  return { show, open, dialogClosed };
})();
