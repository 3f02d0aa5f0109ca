import { isDitherPatternId, type DitherPatternId } from '../core/raster/ditherPatterns';

/** How a tool lays its colour down. Shading and blending are strokes of the pen only. */
export type Ink = 'solid' | 'dither' | 'shade' | 'blend';

export type InkGroup = 'pen' | 'fill' | 'shape';

/** The inks of the three tool groups with the dither and shading options they share. */
export interface InkSettings {
  inks: Record<InkGroup, Ink>;
  pattern: DitherPatternId;
  ditherBg: 'transparent' | 'bg';
  shadeDir: 'darker' | 'lighter';
}

export function defaultInkSettings(): InkSettings {
  return {
    inks: { pen: 'solid', fill: 'solid', shape: 'solid' },
    pattern: 'd12',
    ditherBg: 'transparent',
    shadeDir: 'darker',
  };
}

/** The ink a group may use: dither anywhere, shade and blend for the pen, else solid. */
export function inkFor(group: InkGroup, stored: unknown): Ink {
  if (stored === 'dither') return 'dither';
  if (group === 'pen' && (stored === 'shade' || stored === 'blend')) return stored;
  return 'solid';
}

/** The ink settings as stored, each field repaired on its own. */
export function repairInkSettings(stored: unknown): InkSettings {
  const record = stored !== null && typeof stored === 'object' ? (stored as Record<string, unknown>) : {};
  return {
    inks: { pen: inkFor('pen', record.pen), fill: inkFor('fill', record.fill), shape: inkFor('shape', record.shape) },
    pattern: isDitherPatternId(record.pattern) ? record.pattern : 'd12',
    ditherBg: record.ditherBg === 'bg' ? 'bg' : 'transparent',
    shadeDir: record.shadeDir === 'lighter' ? 'lighter' : 'darker',
  };
}

/** The stored form: one flat record. */
export function storedInkSettings(settings: InkSettings): string {
  const { inks, pattern, ditherBg, shadeDir } = settings;
  return JSON.stringify({ ...inks, pattern, ditherBg, shadeDir });
}
