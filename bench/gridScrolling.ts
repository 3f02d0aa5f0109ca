/*
 * Scrolling a grid in the page, for the timeline's benchmarks: the rate at which an area scrolls one
 * step per animation frame, and a static grid of plain cells the size of the timeline's, to scroll
 * as the reference. Both run in the page (handed to it as they are, so they use nothing else).
 */

/** Runs in the page: frames per second while an area scrolls one step per animation frame. */
export function scrollRate([selector, steps, from = 0]: [string, number, number?]): Promise<number> {
  const area = document.querySelector<HTMLElement>(selector);
  if (!area) throw new Error(`no ${selector}`);
  const maxLeft = area.scrollWidth - area.clientWidth;
  const maxTop = area.scrollHeight - area.clientHeight;
  if (from === 0) {
    area.scrollLeft = 0;
    area.scrollTop = 0;
  }
  return new Promise((resolve) => {
    let step = 0;
    let start = 0;
    const tick = (now: number) => {
      if (step === 0) start = now;
      if (step === steps) {
        resolve((steps * 1000) / (now - start));
        return;
      }
      step++;
      // Sideways 40 px a step (there and back), and down a row every eighth step; a run that goes
      // on from an earlier one (`from`) goes on from where that left the area.
      const at = from + step;
      const sweep = (at * 40) % (2 * maxLeft);
      area.scrollLeft = sweep > maxLeft ? 2 * maxLeft - sweep : sweep;
      area.scrollTop = Math.floor(at / 8) * 38 % (maxTop + 1);
      requestAnimationFrame(tick);
    };
    requestAnimationFrame(tick);
  });
}

/** Runs in the page: a static grid of plain cells the size of the timeline's, to scroll as the reference. */
export function addPlainGrid([frames, layers]: [number, number]): void {
  const area = document.createElement('div');
  area.id = 'plain-grid';
  const timeline = document.querySelector<HTMLElement>('[data-timeline-scroll]')!;
  Object.assign(area.style, {
    position: 'fixed',
    left: '0',
    bottom: '0',
    width: `${timeline.clientWidth}px`,
    height: `${timeline.clientHeight}px`,
    overflow: 'auto',
    background: '#fff',
    zIndex: '10',
  });
  const grid = document.createElement('div');
  Object.assign(grid.style, { position: 'relative', width: `${186 + frames * 40}px`, height: `${34 + layers * 38}px` });
  for (let row = 0; row < layers; row++) {
    for (let column = 0; column < frames; column++) {
      const cell = document.createElement('div');
      Object.assign(cell.style, {
        position: 'absolute',
        left: `${186 + column * 40}px`,
        top: `${34 + row * 38}px`,
        width: '40px',
        height: '38px',
        boxSizing: 'border-box',
        borderRight: '1px solid #eee',
        borderBottom: '1px solid #eee',
      });
      const picture = document.createElement('span');
      Object.assign(picture.style, { display: 'inline-block', width: '28px', height: '28px', margin: '5px 6px', background: '#ddd' });
      cell.append(picture);
      grid.append(cell);
    }
  }
  area.append(grid);
  document.body.append(area);
}

