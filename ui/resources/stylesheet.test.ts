import { existsSync, mkdtempSync, readdirSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { build } from 'vite';
import { afterAll, beforeAll, describe, expect, it } from 'vitest';

// Built once with the project's own configuration: what matters is what the
// bundle carries, after the font packages' CSS has been inlined and rewritten.
const projectRoot = resolve(import.meta.dirname, '../..');
let outDir = '';
let cssPath = '';
let css = '';

interface FontFace {
  family: string;
  weight: string;
  urls: string[];
}

function unquote(text: string): string {
  return text.trim().replace(/^(['"])(.*)\1$/, '$2');
}

function fontFaces(sheet: string): FontFace[] {
  return [...sheet.matchAll(/@font-face\s*\{([^}]*)\}/g)].map(([, body]) => ({
    family: unquote(/font-family:([^;]+)/.exec(body)?.[1] ?? ''),
    weight: (/font-weight:([^;]+)/.exec(body)?.[1] ?? '').trim(),
    urls: [...body.matchAll(/url\(([^)]+)\)/g)].map((match) => unquote(match[1])),
  }));
}

function firstFamilyOf(token: string): string {
  const stack = new RegExp(`${token}:([^;}]+)`).exec(css)?.[1] ?? '';
  return unquote(stack.split(',')[0]);
}

beforeAll(async () => {
  outDir = mkdtempSync(join(tmpdir(), 'ulo-stylesheet-'));
  await build({
    root: projectRoot,
    configFile: join(projectRoot, 'vite.config.ts'),
    logLevel: 'silent',
    build: { outDir, emptyOutDir: true },
  });
  const sheets = readdirSync(join(outDir, 'assets')).filter((name) => name.endsWith('.css'));
  expect(sheets).toHaveLength(1);
  cssPath = join(outDir, 'assets', sheets[0]);
  css = readFileSync(cssPath, 'utf8');
}, 60_000);

afterAll(() => {
  if (outDir) rmSync(outDir, { recursive: true, force: true });
});

describe('the bundled stylesheet', () => {
  it('names only font files that the bundle carries, and carries no font it does not name', () => {
    const faces = fontFaces(css);
    const named = new Set(faces.flatMap((face) => face.urls).map((url) => resolve(dirname(cssPath), url)));
    expect(faces.length).toBeGreaterThan(0);
    for (const file of named) expect(existsSync(file), file).toBe(true);
    const fontFiles = readdirSync(join(outDir, 'assets'))
      .filter((name) => /\.(woff2?|ttf|otf)$/.test(name))
      .map((name) => join(outDir, 'assets', name));
    expect(fontFiles.filter((file) => !named.has(file))).toEqual([]);
  });

  it('carries WOFF2 only', () => {
    const urls = fontFaces(css).flatMap((face) => face.urls);
    expect(urls.filter((url) => !url.endsWith('.woff2'))).toEqual([]);
    expect(css).not.toMatch(/format\(\s*['"]?woff['"]?\s*\)/);
  });

  it('holds the faces of the four families at the weights the interface uses', () => {
    const weightsByFamily = new Map<string, Set<string>>();
    for (const face of fontFaces(css)) {
      const weights = weightsByFamily.get(face.family) ?? new Set<string>();
      weights.add(face.weight);
      weightsByFamily.set(face.family, weights);
    }
    expect(weightsByFamily).toEqual(
      new Map([
        ['Geist Variable', new Set(['100 900'])],
        ['Geist Mono', new Set(['400', '500', '600'])],
        ['DotGothic16', new Set(['400'])],
        ['Noto Sans JP', new Set(['400'])],
      ]),
    );
  });

  it.each(['--font-sans', '--font-mono', '--font-pixel'])('leads %s with a family that has embedded faces', (token) => {
    const families = new Set(fontFaces(css).map((face) => face.family));
    expect(families).toContain(firstFamilyOf(token));
  });

  it.each(['--font-sans', '--font-mono', '--font-pixel'])(
    'gives %s an embedded face for Japanese before its generic family',
    (token) => {
      const stack = (new RegExp(`${token}:([^;}]+)`).exec(css)?.[1] ?? '').split(',').map(unquote);
      const japaneseFaces = new Set(
        fontFaces(css)
          .filter((face) => face.family === 'DotGothic16' || face.family === 'Noto Sans JP')
          .map((face) => face.family),
      );
      const firstJapanese = stack.findIndex((family) => japaneseFaces.has(family));
      expect(firstJapanese).toBeGreaterThanOrEqual(0);
      expect(firstJapanese).toBeLessThan(stack.length - 1);
    },
  );
});
