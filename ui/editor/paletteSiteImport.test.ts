import { afterEach, describe, expect, it, vi } from 'vitest';
import { createBrowserShell } from '../shell/browserShell';
import { createFakeShell } from '../shell/fakeShell';
import { fetchPaletteText, importPaletteFromSite, type FetchPaletteText } from './paletteSiteImport';

const texts = {
  badAddress: 'Not a Lospec palette URL',
  notFound: (slug: string) => `Palette not found: ${slug}`,
  fetchFailed: (message: string) => `Fetch failed: ${message}`,
};

const answering =
  (answer: string | { reject: string }): FetchPaletteText =>
  async () => {
    if (typeof answer === 'string') return answer;
    throw answer.reject;
  };

describe('importPaletteFromSite', () => {
  it.each<[string, string, string | { reject: string }, { title: string } | { error: string }]>([
    ['a slug', 'Resurrect-64', '{"name":"Resurrect 64","colors":["2e222f","3e3546"]}', { title: 'Resurrect 64' }],
    ['a palette without a name', 'https://lospec.com/palette-list/duo.json', '{"colors":["000000","ffffff"]}', { title: 'duo' }],
    ['a text that names no palette', 'https://example.com/palette-list/duo', '{}', { error: 'Not a Lospec palette URL' }],
    ['a missing palette', 'gone', { reject: 'not_found' }, { error: 'Palette not found: gone' }],
    ['a failed download', 'slow', { reject: 'Timeout was reached' }, { error: 'Fetch failed: Timeout was reached' }],
    ['an answer that is not JSON', 'page', '<html>moved</html>', { error: 'Lospec response is not JSON' }],
    ['an answer without colours', 'page', '{"name":"x"}', { error: 'Lospec response has no colors array' }],
  ])('%s', async (_case, input, answer, result) => {
    const imported: string[][] = [];
    const outcome = await importPaletteFromSite(input, answering(answer), (colors) => (imported.push(colors), null), texts);
    expect(outcome).toEqual(result);
    expect(imported.length).toBe('title' in result ? 1 : 0);
  });

  it('adds nothing when the user called the import off while it downloaded', async () => {
    const calledOff = new AbortController();
    const imported: string[][] = [];
    const outcome = importPaletteFromSite('duo', answering('{"colors":["ff0000"]}'), (colors) => (imported.push(colors), null), texts, calledOff.signal);
    calledOff.abort();
    expect(await outcome).toEqual({ error: 'the import was called off' });
    expect(imported).toEqual([]);
  });

  it('passes on the palette’s refusal of the colours', async () => {
    const outcome = await importPaletteFromSite('full', answering('{"colors":["ff0000"]}'), () => 'palette is full', texts);
    expect(outcome).toEqual({ error: 'palette is full' });
  });
});

describe('fetchPaletteText', () => {
  afterEach(() => vi.unstubAllGlobals());

  it('asks the host inside the application', async () => {
    const fake = createFakeShell();
    fake.reply('fetch_lospec_palette', (args) => `{"slug":"${String(args.slug)}"}`);
    expect(await fetchPaletteText(fake)('duo')).toBe('{"slug":"duo"}');
    fake.reply('fetch_lospec_palette', { error: 'not_found' });
    await expect(fetchPaletteText(fake)('duo')).rejects.toBe('not_found');
  });

  it.each<[number, string | { rejects: string }]>([
    [200, '{"colors":[]}'],
    [404, { rejects: 'not_found' }],
    [503, { rejects: 'HTTP 503' }],
  ])('in a plain browser asks the site itself: status %d', async (status, expected) => {
    const requested: string[] = [];
    vi.stubGlobal('fetch', async (url: string) => {
      requested.push(url);
      return new Response('{"colors":[]}', { status });
    });
    const fetched = fetchPaletteText(createBrowserShell())('duo');
    if (typeof expected === 'string') expect(await fetched).toBe(expected);
    else await expect(fetched).rejects.toBe(expected.rejects);
    expect(requested).toEqual(['https://lospec.com/palette-list/duo.json']);
  });
});
