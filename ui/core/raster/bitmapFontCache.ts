import { decodeBitmapFont, type DecodedBitmapFont } from './bitmapFontDecoding';
import { bitmapFonts } from './bitmapFonts';

// Decoding the larger fonts takes thousands of records, so each font is
// decoded on its first use only and then kept for the life of the process.
const decodedFonts = new Map<string, DecodedBitmapFont>();

/** The decoded font of `id`, or undefined for an id that is not built in. */
export function getBitmapFont(id: string): DecodedBitmapFont | undefined {
  const cached = decodedFonts.get(id);
  if (cached) return cached;
  const record = bitmapFonts.find((font) => font.id === id);
  if (!record) return undefined;
  const decoded = decodeBitmapFont(record);
  decodedFonts.set(id, decoded);
  return decoded;
}
