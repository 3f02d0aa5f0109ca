import { getBitmapFont } from '../../raster/bitmapFontCache';
import { bitmapFontIds } from '../../raster/bitmapFonts';
import { layoutBitmapText } from '../../raster/bitmapTextLayout';
import { commitCelPixels } from '../commitCelPixels';
import { opField, type Op } from '../op';
import { opFailure, type OpResult } from '../opResult';
import type { OpTarget } from '../opTarget';
import { plainValueText } from '../../document/plainValueText';
import { resolveOptionalMask } from '../resolveOptionalMask';
import { drawTargetCel } from './drawTarget';
import { plotOpPixels, type PlotPoint } from './plotOpPixels';
import { appendDraftColors, paletteDraft } from './paletteDraft';
import { isPalettePolicy, readPalettePolicy, resolveOpColor } from './resolveOpColor';
import { reusedCelCopy } from './reusedCelCopy';

const maxScale = 8;

/**
 * Stamps a text in one of the built-in bitmap fonts, in one colour and
 * without anti-aliasing, its top-left at (x, y). Characters the font lacks
 * refuse the whole text rather than leaving gaps in it.
 */
export function drawTextOp(target: OpTarget, op: Op): OpResult {
  const cel = drawTargetCel(target, op);
  if (typeof cel === 'string') return opFailure(cel);
  const document = target.doc;
  const { width, height } = document;
  const text = opField(op, 'text');
  if (typeof text !== 'string' || text === '') return opFailure('text must be a non-empty string');
  const fontId = opField(op, 'font');
  const font = typeof fontId === 'string' ? getBitmapFont(fontId) : undefined;
  if (!font) return opFailure(`unknown font: ${plainValueText(fontId)} (expected ${bitmapFontIds.join(' | ')})`);
  const x = opField(op, 'x');
  const y = opField(op, 'y');
  if (!Number.isInteger(x) || !Number.isInteger(y)) {
    return opFailure(`text origin must be integers, got: (${plainValueText(x)}, ${plainValueText(y)})`);
  }
  const scale = opField(op, 'scale') ?? 1;
  if (!Number.isInteger(scale) || (scale as number) < 1 || (scale as number) > maxScale) {
    return opFailure(`scale must be an integer in 1..${maxScale}, got: ${plainValueText(scale)}`);
  }
  const letterSpacing = opField(op, 'letterSpacing') ?? 0;
  if (!Number.isInteger(letterSpacing)) {
    return opFailure(`letterSpacing must be an integer, got: ${plainValueText(letterSpacing)}`);
  }
  const lineHeight = opField(op, 'lineHeight') ?? font.lineHeight;
  if (!Number.isInteger(lineHeight) || (lineHeight as number) < 1) {
    return opFailure(`lineHeight must be a positive integer, got: ${plainValueText(lineHeight)}`);
  }
  const policy = readPalettePolicy(opField(op, 'palette'));
  if (!isPalettePolicy(policy)) return opFailure(policy);
  const draft = paletteDraft(document);

  const layout = layoutBitmapText(text, font, {
    scale: scale as number,
    letterSpacing: letterSpacing as number,
    lineHeight: lineHeight as number,
    // Only what can land on the canvas is laid out, however long the text.
    clip: { x: -(x as number), y: -(y as number), w: width, h: height },
  });
  if (layout.missing.length > 0) {
    return opFailure(`text contains characters not in font '${font.id}': ${layout.missing.join(' ')}`);
  }
  const mask = resolveOptionalMask(opField(op, 'mask'), width, height, document);
  if (typeof mask === 'string') return opFailure(mask);
  const slot = resolveOpColor(draft, opField(op, 'color'), policy);
  if (typeof slot === 'string') return opFailure(slot);

  const originX = x as number;
  const originY = y as number;
  const stamped: PlotPoint[] = [];
  for (const point of layout.points) {
    const px = point.x + originX;
    const py = point.y + originY;
    if (mask && (px < 0 || px >= width || py < 0 || py >= height || mask[py * width + px] === 0)) continue;
    stamped.push({ x: px, y: py });
  }
  const pixels = reusedCelCopy(cel);
  const drawnIn = plotOpPixels(pixels, width, height, stamped, slot);
  appendDraftColors(draft);
  return { ok: true, changed: commitCelPixels(target, cel, pixels, drawnIn) };
}
