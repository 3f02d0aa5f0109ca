import { celKey, getCel } from '../../document/cel';
import type { Color } from '../../document/color';
import type { Document } from '../../document/document';
import { cel, fixtureDocument, frame, layer, part, placing } from '../../document/documentFixtures';
import { History } from '../../document/history';

/** Distinct opaque reds: slot s has red s · 0x11 (mod 256), so slot 2 is #220000; slot 0 is transparent. */
export function numberedColors(count: number): Color[] {
  return Array.from({ length: count }, (_, slot) => (slot === 0 ? 0 : ((slot * 0x11) << 24) + 0xff) >>> 0);
}

/**
 * A palette of slots 0..7 and a 2 × 2 canvas: layer L shows one buffer
 * [1, 2, 3, 4] linked over frames f1 and f2, and the placed part clip-P shows
 * [5, 2, 0, 7]. Ramp "reds" runs over slots 2, 3 and 4.
 */
export function paletteHistory(fields: Partial<Document> = {}): History {
  const shared = Uint8Array.of(1, 2, 3, 4);
  const inPart = part('clip-P', [layer('PL')]);
  inPart.cels.set(celKey('PL', 'pf1'), cel('PL', 'pf1', Uint8Array.of(5, 2, 0, 7)));
  return new History(
    fixtureDocument({
      palette: { colors: numberedColors(8) },
      layers: [layer('L'), placing('useP', 'clip-P')],
      frames: [frame('f1'), frame('f2')],
      cels: new Map([
        [celKey('L', 'f1'), cel('L', 'f1', shared, 'image-shared')],
        [celKey('L', 'f2'), cel('L', 'f2', shared, 'image-shared')],
      ]),
      clips: [inPart],
      ramps: [{ id: 'ramp-1', name: 'reds', indices: [2, 3, 4] }],
      ...fields,
    }),
  );
}

/** The slots of the shared root buffer and of the part's cel. */
export function storedSlots(document: Document): { root: number[]; part: number[] } {
  const clip = document.clips.find((entry) => entry.id === 'clip-P');
  return {
    root: Array.from(getCel(document, 'L', 'f1')?.pixels ?? []),
    part: Array.from((clip && getCel(clip, 'PL', 'pf1')?.pixels) ?? []),
  };
}

/** The colours every pixel of the root buffer and of the part shows. */
export function shownColors(document: Document): { root: Color[]; part: Color[] } {
  const { root, part: inPart } = storedSlots(document);
  const show = (slot: number) => document.palette.colors[slot];
  return { root: root.map(show), part: inPart.map(show) };
}
