/** The palette site the editor downloads palettes from. */
export const lospecHost = 'lospec.com';

const bareSlug = /^[a-z0-9][a-z0-9-]*$/;
const palettePath = /^\/palette-list\/([^/]+?)(?:\.hex|\.json)?$/;

/**
 * The palette's slug from what the user typed: a bare slug ("my-palette-8", any letter case) or
 * an address of a palette on the palette site; null for anything else.
 */
export function parseLospecSlug(input: string): string | null {
  const text = input.trim();
  if (text === '') return null;
  if (!text.includes('/') && !text.includes('.')) return slugOrNull(text);
  let address: URL;
  try {
    address = new URL(text.includes('://') ? text : `https://${text}`);
  } catch {
    return null;
  }
  const host = address.hostname.toLowerCase();
  if (host !== lospecHost && host !== `www.${lospecHost}`) return null;
  const match = palettePath.exec(address.pathname);
  if (!match) return null;
  let segment: string;
  try {
    segment = decodeURIComponent(match[1]);
  } catch {
    return null;
  }
  return slugOrNull(segment);
}

function slugOrNull(text: string): string | null {
  const slug = text.toLowerCase();
  return bareSlug.test(slug) ? slug : null;
}

/** Where the palette site serves a palette's JSON description. */
export function lospecPaletteUrl(slug: string): string {
  return `https://${lospecHost}/palette-list/${encodeURIComponent(slug)}.json`;
}
