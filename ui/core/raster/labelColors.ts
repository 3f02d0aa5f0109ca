import { toByte } from '../document/color';
import { hexToOkhsl, rgbToOkhsl } from '../document/okhslColor';

export type LabelColorKey = 'red' | 'orange' | 'yellow' | 'green' | 'blue' | 'violet' | 'gray';

export interface LabelColor {
  /** Also the layer colour name of layered image files. */
  key: LabelColorKey;
  color: string;
}

/** The colours a layer's label may take, in menu order. */
export const labelColors: readonly LabelColor[] = [
  { key: 'red', color: '#E5484D' },
  { key: 'orange', color: '#F76B15' },
  { key: 'yellow', color: '#FFC53D' },
  { key: 'green', color: '#30A46C' },
  { key: 'blue', color: '#3E63DD' },
  { key: 'violet', color: '#8E4EC6' },
  { key: 'gray', color: '#8B8D98' },
];

/** The only texts a layer's `label` may hold. */
export const labelColorValues: readonly string[] = labelColors.map((label) => label.color);

const grayLabel = '#8B8D98';

export function labelColorForKey(key: string): string | undefined {
  return labelColors.find((label) => label.key === key)?.color;
}

export function labelKeyForColor(color: string): LabelColorKey | undefined {
  const wanted = color.toLowerCase();
  return labelColors.find((label) => label.color.toLowerCase() === wanted)?.key;
}

let huedLabels: { color: string; hue: number }[] | null = null;

/** The six labels that have a hue, with their Okhsl hues, worked out once. */
function hued(): { color: string; hue: number }[] {
  huedLabels ??= labelColors
    .filter((label) => label.key !== 'gray')
    .map((label) => ({ color: label.color, hue: hexToOkhsl(label.color).h }));
  return huedLabels;
}

function hueDistance(a: number, b: number): number {
  const d = Math.abs(a - b) % 1;
  return Math.min(d, 1 - d);
}

/**
 * The label colour closest in hue to an outside colour, for layer colours of
 * imported files. Greys, very dark and very light colours get the gray label.
 */
export function nearestLabelColor(r: number, g: number, b: number): string {
  const { h, s, l } = rgbToOkhsl(toByte(r), toByte(g), toByte(b));
  if (s < 0.15 || l < 0.08 || l > 0.97) return grayLabel;
  let best = hued()[0];
  for (const label of hued()) {
    if (hueDistance(label.hue, h) < hueDistance(best.hue, h)) best = label;
  }
  return best.color;
}
