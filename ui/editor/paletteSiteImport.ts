import type { HexColor } from '../core/document/color';
import { lospecPaletteUrl, parseLospecSlug } from '../io/lospecSlug';
import { parseLospecPalette } from '../io/parseLospecPalette';
import type { ShellPort } from '../shell';
import { messageText } from '../shell/messageText';
import type { PaletteImportResult } from './paletteImports';

/** Downloads one palette's JSON description by its slug; rejects with a plain message. */
export type FetchPaletteText = (slug: string) => Promise<string>;

/** The user's words for the ways a download from the palette site fails. */
export interface PaletteSiteTexts {
  badAddress: string;
  notFound: (slug: string) => string;
  fetchFailed: (message: string) => string;
}

/** How long a download may take, from the request until the whole answer is in. */
const fetchTimeLimitMs = 10_000;
/** A palette's description is a few kilobytes; an answer far beyond that is not one. */
const answerByteLimit = 1 << 20;

/**
 * Palettes from the palette site: inside the application the host downloads them, in a plain browser
 * the page asks the site itself. A missing palette fails with "not_found" either way.
 */
export function fetchPaletteText(port: ShellPort): FetchPaletteText {
  if (port.kind !== 'browser') {
    return async (slug) => {
      const text = await port.invoke('fetch_lospec_palette', { slug });
      if (typeof text !== 'string') throw 'the palette download answered something other than text';
      return text;
    };
  }
  return async (slug) => {
    const response = await fetch(lospecPaletteUrl(slug), { signal: AbortSignal.timeout(fetchTimeLimitMs) });
    if (response.status === 404) throw 'not_found';
    if (!response.ok) throw `HTTP ${response.status}`;
    const text = await response.text();
    if (text.length > answerByteLimit) throw `the palette is larger than ${answerByteLimit} bytes`;
    return text;
  };
}

/** The answer of an import the user called off while it was downloading. */
export const siteImportCalledOff = 'the import was called off';

/**
 * A palette from the palette site added to the document's palette: the user's text (a palette's
 * address or its slug) names it, the site's answer is read as a palette, and its new colours are
 * appended by `importColors` (which answers its error text, or null). Nothing is added on any
 * failure, nor when `calledOff` is aborted before the answer arrives.
 */
export async function importPaletteFromSite(
  input: string,
  fetchText: FetchPaletteText,
  importColors: (colors: HexColor[], names: (string | null)[]) => string | null,
  texts: PaletteSiteTexts,
  calledOff?: AbortSignal,
): Promise<PaletteImportResult> {
  const slug = parseLospecSlug(input);
  if (slug === null) return { error: texts.badAddress };
  let answer: string;
  try {
    answer = await fetchText(slug);
  } catch (failure) {
    const message = messageText(failure);
    return { error: message.includes('not_found') ? texts.notFound(slug) : texts.fetchFailed(message) };
  }
  if (calledOff?.aborted) return { error: siteImportCalledOff };
  const parsed = parseLospecPalette(answer);
  if (!parsed.ok) return { error: parsed.error };
  const error = importColors(parsed.colors, parsed.names);
  return error === null ? { title: parsed.title ?? slug } : { error };
}
