/**
 * A packed colour 0xRRGGBBAA with straight 8-bit channels. Wherever the
 * document model holds a colour, alpha 0 is always the value 0.
 */
export type Color = number;

/** Text form of a colour: "#rrggbb", "#rrggbbaa" or "transparent". */
export type HexColor = string;

export interface RgbaBytes {
  r: number;
  g: number;
  b: number;
  a: number;
}

export interface RgbBytes {
  r: number;
  g: number;
  b: number;
}

/** Packs four channels, each masked to its low 8 bits, into an unsigned value. */
export function packRgba(r: number, g: number, b: number, a = 255): Color {
  return (((r & 0xff) << 24) | ((g & 0xff) << 16) | ((b & 0xff) << 8) | (a & 0xff)) >>> 0;
}

export function unpackRgba(color: Color): RgbaBytes {
  const value = color >>> 0;
  return { r: value >>> 24, g: (value >>> 16) & 0xff, b: (value >>> 8) & 0xff, a: value & 0xff };
}

/** Nearest integer (halves up), clamped to a byte; anything not finite gives 0. */
export function toByte(value: number): number {
  if (!Number.isFinite(value)) return 0;
  return Math.min(255, Math.max(0, Math.round(value)));
}

const HEX_PAIR = /^[0-9a-f]{2}$/i;

/** One two-digit hexadecimal channel; a pair that is not hexadecimal reads as 0. */
function hexPairAt(digits: string, offset: number): number {
  const pair = digits.slice(offset, offset + 2);
  return HEX_PAIR.test(pair) ? parseInt(pair, 16) : 0;
}

/**
 * The red, green and blue bytes of the first six digits of a colour text
 * (its first "#" removed); alpha digits are ignored.
 */
export function readHexRgb(text: string): RgbBytes {
  const digits = text.replace('#', '');
  return { r: hexPairAt(digits, 0), g: hexPairAt(digits, 2), b: hexPairAt(digits, 4) };
}

const COLOR_TEXT = /^#?(?:[0-9a-f]{6}|[0-9a-f]{8})$/i;

/**
 * Whether a caller's text is a colour in a form this system writes: six or
 * eight hex digits, upper case and a missing "#" allowed, or "transparent"
 * or the empty text, both fully transparent. `parseHexColor` reads any text,
 * as files need it to; operations check a colour text here first, so that a
 * stray text such as "nope-123" is refused instead of read as some colour.
 */
export function isColorText(text: string): boolean {
  return text === '' || text === 'transparent' || COLOR_TEXT.test(text);
}

export function parseHexColor(text: string | null | undefined): Color {
  if (!text || text === 'transparent') return 0;
  const digits = text.replace('#', '');
  if (digits.length < 6) return 0;
  const alpha = digits.length >= 8 ? hexPairAt(digits, 6) : 255;
  if (alpha === 0) return 0;
  return packRgba(hexPairAt(digits, 0), hexPairAt(digits, 2), hexPairAt(digits, 4), alpha);
}

function hexDigits(byte: number): string {
  return byte.toString(16).padStart(2, '0');
}

/** "#rrggbb" of three bytes. */
export function formatHexRgb(r: number, g: number, b: number): HexColor {
  return `#${hexDigits(r)}${hexDigits(g)}${hexDigits(b)}`;
}

export function formatHexColor(color: Color): HexColor {
  const { r, g, b, a } = unpackRgba(color);
  if (a === 0) return 'transparent';
  const rgb = formatHexRgb(r, g, b);
  return a === 255 ? rgb : rgb + hexDigits(a);
}

/** dr² + dg² + db² + da² over the four byte channels. */
export function colorDistanceSq(first: Color, second: Color): number {
  // Channel by channel without unpacking into records: the nearest-slot search runs this per slot.
  let sum = 0;
  for (let shift = 0; shift < 32; shift += 8) {
    const delta = ((first >>> shift) & 0xff) - ((second >>> shift) & 0xff);
    sum += delta * delta;
  }
  return sum;
}
