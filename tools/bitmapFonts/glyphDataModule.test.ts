import { describe, expect, it } from 'vitest';
import { glyphDataModule, stringLiteral } from './glyphDataModule';

const evaluate = (literal: string): unknown => new Function(`return ${literal};`)();

describe('stringLiteral', () => {
  it.each([
    ['plain glyph records', 'A4406080 4000000'],
    ['quotes and backslashes', `'4a0"4a0\\4a0`],
    ['combining marks, odd spaces and separators', '\u03014\u00a04\u30004\u20284\u200b4'],
    ['controls and a character beyond the BMP', '\u00004\u007f4😀4'],
  ])('writes %s so that they read back unchanged', (_, text) => {
    expect(evaluate(stringLiteral(text))).toBe(text);
  });

  it('escapes only what would be invisible or end the literal', () => {
    expect(stringLiteral("日8 'x\u0301")).toBe("'日8 \\'x\\u{301}'");
  });
});

describe('glyphDataModule', () => {
  it('exports the records joined, split over lines without breaking a record', () => {
    const records = Array.from({ length: 30 }, (_, i) => `${String.fromCharCode(65 + i)}4${'0a'.repeat(6)}`);
    const source = glyphDataModule('testGlyphData', records, ['made for a test'], 60);
    const lines = source.split('\n');
    expect(lines[0]).toBe('// made for a test');
    expect(lines[1]).toBe('export const testGlyphData = [');
    const literals = lines.filter((line) => line.startsWith("  '"));
    expect(literals.length).toBeGreaterThan(1);
    for (const line of literals) expect((evaluate(line.trim().slice(0, -1)) as string).length % 14).toBe(0);
    const body = source.slice(source.indexOf('['), source.lastIndexOf(';'));
    expect(evaluate(body)).toBe(records.join(''));
  });
});
