import { describe, expect, it } from 'vitest';
import { tooltipAnchorStale, type TooltipAnchor } from './tooltipAnchor';

describe('a tooltip made from a titled element under the pointer', () => {
  const element = { id: 'close-button' } as unknown as Element;
  const other = { id: 'canvas-wrapper' } as unknown as Element;
  const box = { left: 82, top: 36, width: 16, height: 16 };
  const anchor: TooltipAnchor = { element, title: 'Close Tab [Ctrl+W]', box };
  const asItWas: Parameters<typeof tooltipAnchorStale>[1] = { connected: true, title: anchor.title, box: { ...box }, underPointer: element };

  it('stays while its element is where it was, unchanged and under the pointer', () => {
    expect(tooltipAnchorStale(anchor, asItWas)).toBe(false);
  });

  const changes: [string, Partial<typeof asItWas>][] = [
    ['its element left the page', { connected: false }],
    ['its element lost its title', { title: null }],
    ['its element shows another title', { title: 'Close Tab' }],
    ['its element moved sideways', { box: { ...box, left: 40 } }],
    ['its element moved down', { box: { ...box, top: 60 } }],
    ['its element grew', { box: { ...box, width: 30 } }],
    ['its element shrank', { box: { ...box, height: 8 } }],
    ['another titled element now lies under the pointer', { underPointer: other }],
    ['nothing titled lies under the pointer now', { underPointer: null }],
  ];
  it.each(changes)('goes when %s', (_, change) => {
    expect(tooltipAnchorStale(anchor, { ...asItWas, ...change })).toBe(true);
  });
});
