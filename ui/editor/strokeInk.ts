import { formatHexColor, parseHexColor, type Color, type HexColor } from '../core/document/color';
import { rampDarkEnd } from '../core/document/colorRamp';
import type { Document } from '../core/document/document';
import { findOrAddColor } from '../core/document/paletteColorLookup';
import type { BrushSpec, CustomBrushMode } from '../core/raster/brushDefinition';
import { brushStamp, type StampOffset } from '../core/raster/brushStamp';
import { ditherPatterns, type DitherTile } from '../core/raster/ditherPatterns';
import { packStamp, type PackedStamp } from '../core/raster/packedStamp';
import { resolveBrush } from './brushPreferences';
import type { ToolPreferences } from './toolPreferences';

/** How the pixels under a stamp get their slot. */
export type StrokePaint =
  | { kind: 'solid'; slot: number }
  /** A colour brush: the slot of each of the stamp's colours. */
  | { kind: 'colours'; slots: Int32Array }
  /** The slot where the pattern covers, else the background slot, or nothing for −1. */
  | { kind: 'dither'; slot: number; tile: DitherTile; background: number }
  /** Each ramp slot moves `step` places along the ramp, clamped at its ends; other slots stay. */
  | { kind: 'shade'; ramp: readonly number[]; positions: Int16Array; step: 1 | -1; toLight: boolean }
  /** Each pixel takes the colour over it, added to the palette when new. */
  | { kind: 'blend'; colour: Color };

/** What one point of a stroke paints: its stamp and how the stamped pixels get their slot. */
export interface StrokeInk {
  stamp: PackedStamp;
  paint: StrokePaint;
}

/** What the ink of a stroke point is chosen from. */
export interface StrokeInkInputs {
  tool: string;
  erase: boolean;
  alt: boolean;
  /** The current and background colours as painting writes them. */
  fg: HexColor;
  bg: HexColor;
  activeRampId: string | null;
  preferences: Pick<ToolPreferences, 'brushes' | 'customBrushes' | 'inks'>;
}

// A custom brush's stamp is made once per library entry's cells and mode, so its packed form is kept too.
const customStamps = new WeakMap<readonly (string | null)[], Map<CustomBrushMode, readonly StampOffset[]>>();

/** The stamp of a brush, the same object for the same brush so that its packed form is made once. */
function stampOf(brush: BrushSpec): PackedStamp {
  if (brush.kind !== 'custom') return packStamp(brushStamp(brush));
  let byMode = customStamps.get(brush.cells);
  if (!byMode) customStamps.set(brush.cells, (byMode = new Map()));
  let stamp = byMode.get(brush.mode);
  if (!stamp) byMode.set(brush.mode, (stamp = brushStamp(brush)));
  return packStamp(stamp);
}

/** Shade ink along the active ramp, or null when that ramp is gone. */
function shadePaint(document: Document, rampId: string | null, toLight: boolean): StrokePaint | null {
  const ramp = document.ramps.find((candidate) => candidate.id === rampId);
  if (!ramp) return null;
  const { colors } = document.palette;
  const darkFront = rampDarkEnd(ramp.indices.map((slot) => formatHexColor(colors[slot] ?? 0))) === 'front';
  const positions = new Int16Array(256).fill(-1);
  ramp.indices.forEach((slot, position) => {
    if (slot >= 0 && slot < 256) positions[slot] = position;
  });
  // Along a ramp that starts dark, the light end is further along the indices.
  const step = darkFront === toLight ? 1 : -1;
  return { kind: 'shade', ramp: ramp.indices.slice(), positions, step, toLight };
}

/**
 * The stamp and paint of one stroke point, adding the colours it paints to
 * the palette; null when the palette is full and a colour it needs cannot be
 * added. The pen's ink applies only to the pen painting with a plain brush; a
 * colour brush paints its own colours; erasing and the eraser write slot 0.
 */
export function resolveStrokeInk(document: Document, inputs: StrokeInkInputs): StrokeInk | null {
  const { tool, erase, preferences } = inputs;
  const { palette } = document;
  const brush: BrushSpec = resolveBrush(
    tool === 'pen' || tool === 'eraser' ? preferences.brushes[tool] : { kind: 'round', size: 1 },
    preferences.customBrushes,
  );
  const stamp = stampOf(brush);
  const erasing = erase || tool === 'eraser';
  const colourBrush = tool === 'pen' && !erase && brush.kind === 'custom' && brush.mode === 'colors';
  if (erasing) return { stamp, paint: { kind: 'solid', slot: 0 } };
  if (colourBrush) {
    const slots = Int32Array.from(stamp.colours, (colour) => findOrAddColor(palette, parseHexColor(colour)));
    return slots.includes(-1) ? null : { stamp, paint: { kind: 'colours', slots } };
  }
  const { inks, pattern, ditherBg, shadeDir } = preferences.inks;
  const ink = tool === 'pen' ? inks.pen : 'solid';
  if (ink === 'shade') {
    const shade = shadePaint(document, inputs.activeRampId, (shadeDir === 'lighter') !== inputs.alt);
    if (shade) return { stamp, paint: shade };
  }
  const colour = parseHexColor(inputs.fg);
  const alpha = colour & 0xff;
  if (ink === 'blend' && alpha > 0 && alpha < 255) return { stamp, paint: { kind: 'blend', colour } };
  const slot = findOrAddColor(palette, colour);
  if (slot < 0) return null;
  if (ink !== 'dither') return { stamp, paint: { kind: 'solid', slot } };
  const background = ditherBg === 'transparent' ? -1 : findOrAddColor(palette, parseHexColor(inputs.bg));
  if (ditherBg !== 'transparent' && background < 0) return null;
  return { stamp, paint: { kind: 'dither', slot, tile: ditherPatterns.get(pattern) as DitherTile, background } };
}
