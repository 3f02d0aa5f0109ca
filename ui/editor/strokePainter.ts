import { blendOver } from '../core/document/blendOver';
import type { TileMode } from '../core/document/document';
import type { Palette } from '../core/document/palette';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import type { Point } from '../core/document/point';
import { ditherTileHit } from '../core/raster/ditherPatterns';
import { mirrorPoints } from '../core/raster/mirrorPoints';
import type { SymmetryGroup } from '../core/raster/symmetryGroup';
import { wrapsX, wrapsY } from '../core/raster/tileMode';
import { wrapCoord } from '../core/raster/tileWrap';
import type { PixelWriteLog } from './pixelWriteLog';
import type { StrokeInk } from './strokeInk';

/** The cel a stroke paints into and the rules every pixel is written under. */
export interface StrokeCanvas {
  pixels: Uint8Array;
  width: number;
  height: number;
  palette: Palette;
  tile: TileMode | null;
  /** Mirrors each point into its images; null without symmetry. */
  group: SymmetryGroup | null;
  /** Only pixels set here are painted; null for the whole canvas. */
  mask: Uint8Array | null;
  /** Transparent pixels stay transparent and painted ones are never cleared. */
  alphaLocked: boolean;
  /** Remembers each pixel's slot from before its first write. */
  log: PixelWriteLog;
}

/** What painting met, for the notices at the end of a stroke. */
export interface PaintReport {
  changed: boolean;
  /** Shade ink met a pixel on its ramp, or one off it. */
  sawRamp: boolean;
  sawOutside: boolean;
  /** Blending needed a colour the full palette could not take. */
  paletteFull: boolean;
}

// The images of one point under a symmetry: at most 8 x, y pairs, in a buffer every call reuses.
const images = new Int32Array(16);

/**
 * Stamps the ink at each centre, and at each centre's mirror images, into the
 * cel: every stamped pixel is written under the mask, the ink and the alpha
 * lock, and noted in the log. The work follows the stamps, not the canvas.
 */
export function paintStamps(canvas: StrokeCanvas, centres: readonly Point[], ink: StrokeInk): PaintReport {
  const { pixels, width, height, mask, alphaLocked, log, group, tile } = canvas;
  const { stamp, paint } = ink;
  const report: PaintReport = { changed: false, sawRamp: false, sawOutside: false, paletteFull: false };
  const wrapX = wrapsX(tile);
  const wrapY = wrapsY(tile);
  // Blending works out one new slot per old slot: −2 not yet known, −1 the palette was full.
  const blended = paint.kind === 'blend' ? new Int16Array(256).fill(-2) : null;

  /** Writes the slot over the pixel's old one, unless they are equal or the alpha lock keeps the pixel. */
  const put = (at: number, x: number, y: number, old: number, slot: number) => {
    if (slot === old || (alphaLocked && (old === 0 || slot === 0))) return;
    log.note(x, y, old);
    pixels[at] = slot;
    report.changed = true;
  };

  /** The slot an ink other than solid gives a pixel, or −1 to leave it. */
  const inkSlot = (x: number, y: number, old: number, colour: number): number => {
    switch (paint.kind) {
      case 'colours':
        return paint.slots[colour];
      case 'dither':
        return ditherTileHit(paint.tile, x, y) ? paint.slot : paint.background;
      case 'shade': {
        // A pixel is shaded once per stroke, however often the brush passes it.
        if (log.wrote(x, y)) return -1;
        const position = paint.positions[old];
        if (position < 0) {
          report.sawOutside = true;
          return -1;
        }
        report.sawRamp = true;
        return paint.ramp[Math.min(paint.ramp.length - 1, Math.max(0, position + paint.step))];
      }
      case 'blend': {
        if (log.wrote(x, y)) return -1;
        const table = blended as Int16Array;
        if (table[old] === -2) table[old] = findOrAddColor(canvas.palette, blendOver(paint.colour, canvas.palette.colors[old] ?? 0));
        if (table[old] < 0) report.paletteFull = true;
        return table[old];
      }
      case 'solid':
        return paint.slot;
    }
  };

  const write = (at: number, x: number, y: number, colour: number) => {
    if (mask !== null && mask[at] === 0) return;
    const old = pixels[at];
    const slot = inkSlot(x, y, old, colour);
    if (slot >= 0) put(at, x, y, old, slot);
  };

  // One colour for every pixel (the common case) walks the stamp as runs along its rows, with no
  // per-pixel choice of ink; the other inks visit the stamp's pixels one by one.
  const { dx, colour, rowCount, rowY, rowFirst, rowEnd, runCount, runY, runFrom, runTo } = stamp;
  const solidSlot = paint.kind === 'solid' ? paint.slot : -1;
  const writeSolid = (at: number, x: number, y: number) => {
    if (mask === null || mask[at] !== 0) put(at, x, y, pixels[at], solidSlot);
  };
  const solidStampAt = (cx: number, cy: number) => {
    for (let r = 0; r < runCount; r++) {
      let y = cy + runY[r];
      if (y < 0 || y >= height) {
        if (!wrapY) continue;
        y = wrapCoord(y, height);
      }
      const rowStart = y * width;
      const from = cx + runFrom[r];
      const to = cx + runTo[r];
      if (from >= 0 && to < width) {
        for (let x = from; x <= to; x++) if (pixels[rowStart + x] !== solidSlot) writeSolid(rowStart + x, x, y);
        continue;
      }
      for (let column = from; column <= to; column++) {
        let x = column;
        if (x < 0 || x >= width) {
          if (!wrapX) continue;
          x = wrapCoord(x, width);
        }
        writeSolid(rowStart + x, x, y);
      }
    }
  };
  const inkStampAt = (cx: number, cy: number) => {
    for (let r = 0; r < rowCount; r++) {
      let y = cy + rowY[r];
      if (y < 0 || y >= height) {
        if (!wrapY) continue;
        y = wrapCoord(y, height);
      }
      const rowStart = y * width;
      const end = rowEnd[r];
      for (let k = rowFirst[r]; k < end; k++) {
        let x = cx + dx[k];
        if (x < 0 || x >= width) {
          if (!wrapX) continue;
          x = wrapCoord(x, width);
        }
        write(rowStart + x, x, y, colour[k]);
      }
    }
  };
  const stampAt = paint.kind === 'solid' ? solidStampAt : inkStampAt;

  for (const { x, y } of centres) {
    if (!group) {
      stampAt(x, y);
      continue;
    }
    const count = mirrorPoints(group, x, y, width, height, images, tile);
    for (let i = 0; i < count; i++) stampAt(images[2 * i], images[2 * i + 1]);
  }
  return report;
}
