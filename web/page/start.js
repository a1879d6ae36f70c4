// Start: the module, then the window's set-up, the labels' font, and the figure of the
// address if the page has one.
(async function start() {
  try {
    BoardView.fit();
    const { instance } = await window.gridwellModule;
    Bridge.attach(instance.exports);
    TeachingView.listKeys($('about-keys'), Inputs.keyList);
    TeachingView.listKeys($('help-keys'), Inputs.keyList);
    BoardView.handLabelFont(true);  // before the first picture, which it places labels in
    run('gw_start', 0, 0);  // the window area's pixels are the board's
    run('gw_page_address', hand(location.href.split('#')[0]));
    if (location.hash) run('gw_open_address', hand(location.hash));
    // The first picture is on the screen after the next frame.
    requestAnimationFrame(() => {
      performance.mark('gridwell-board-painted');
      document.documentElement.dataset.ready = 'true';
    });
  } catch (error) {
    document.documentElement.dataset.ready = 'failed';
    throw error;
  }
})();
