import { describe, expect, it } from 'vitest';
import type { Document } from './document';
import { minimalRecord } from './documentFileFixtures';
import type { FileFields } from './fileValueChecks';
import { fromDocumentFile, readDocumentFile } from './fromDocumentFile';
import { readAllowanceBytes, readMemory, type ReadMemory } from './readMemory';
import { readLegacyRecord } from './readLegacyRecord';
import { readVersion3 } from './readVersion3';
import { readVersion4To6 } from './readVersion4To6';

const refusal = 'images, selections and terrain cells need more than 256 MB beyond the data the file holds';

describe('readMemory', () => {
  it('takes claims up to the allowance and refuses the first byte beyond it', () => {
    const memory = readMemory();
    memory.claim(readAllowanceBytes - 10);
    memory.claim(10);
    expect(memory.claimedBytes).toBe(readAllowanceBytes);
    expect(() => memory.claim(1)).toThrow(refusal);
  });

  it('does not count what the file carries itself, however much that is', () => {
    const memory = readMemory();
    memory.claim(4 * readAllowanceBytes, 4 * readAllowanceBytes);
    memory.claim(readAllowanceBytes, 0);
    expect(memory.claimedBytes).toBe(5 * readAllowanceBytes);
    expect(() => memory.claim(100, 99)).toThrow(refusal);
  });
});

/** `count` copies of what `entry` makes of its position. */
function repeated<T>(count: number, entry: (position: number) => T): T[] {
  return Array.from({ length: count }, (_, position) => entry(position));
}

const large = { width: 4096, height: 4096 };
const version4 = (record: FileFields, memory: ReadMemory): Document => readVersion4To6(record, 4096, 4096, memory);
const version3 = (record: FileFields, memory: ReadMemory): Document => readVersion3(record, 4096, 4096, memory);
const legacy = (record: FileFields, memory: ReadMemory): Document => readLegacyRecord(record, 4096, 4096, memory);

describe('reading a file that asks for far more than it holds', () => {
  it.each([
    [
      '32 empty images on 4096²',
      version4,
      minimalRecord({
        ...large,
        layers: repeated(32, (k) => ({ id: `l${k}` })),
        images: repeated(32, () => 'AA=='),
        cels: repeated(32, (k) => ({ layer: k, frame: 0, image: k })),
      }),
    ],
    [
      '64 saved selections of one pixel on 4096²',
      version4,
      minimalRecord({ ...large, selections: repeated(64, (k) => ({ name: `s${k}`, rle: [k, 1] })) }),
    ],
    [
      '4100 empty terrains of 256 × 256 cells',
      version4,
      minimalRecord({
        terrains: repeated(4100, () => ({ tile: 4, baseLayerId: 'a', baseX: 0, baseY: 0, cols: 256, rows: 256, cells: '' })),
      }),
    ],
    [
      '4100 terrain layers of 256 × 256 cells on 4096²',
      version4,
      minimalRecord({
        ...large,
        layers: [
          { id: 'base' },
          ...repeated(4100, (k) => ({ id: `t${k}`, kind: 'terrain', terrain: { tile: 16, baseLayerId: 'base', baseX: 0, baseY: 0 } })),
        ],
      }),
    ],
    [
      'a part of 200 × 200 whose 10,000 cels each use an empty image',
      version4,
      minimalRecord({
        version: 6,
        clips: [
          {
            id: 'clip-p',
            name: 'p',
            width: 200,
            height: 200,
            frames: repeated(100, () => ({ durationMs: 100 })),
            layers: repeated(100, (k) => ({ id: `pl${k}` })),
            images: repeated(10_000, () => ''),
            cels: repeated(10_000, (k) => ({ layer: Math.floor(k / 100), frame: k % 100, image: k })),
          },
        ],
      }),
    ],
    [
      'a version-3 file of 32 empty cels on 4096²',
      version3,
      {
        version: 3,
        ...large,
        palette: [],
        frames: repeated(32, () => ({})),
        layers: [{ id: 'l' }],
        cels: repeated(32, (k) => ({ layer: 0, frame: k, data: '' })),
      },
    ],
    [
      'a legacy file of 32 layers without pixels on 4096²',
      legacy,
      { version: 1, ...large, layers: repeated(32, () => ({ pixels: [] })) },
    ],
  ])('refuses %s, having claimed no more than the allowance', (_, read, record) => {
    const memory = readMemory();
    expect(() => read(record, memory)).toThrow(refusal);
    expect(memory.claimedBytes).toBeLessThanOrEqual(readAllowanceBytes);
    expect(fromDocumentFile(record)).toBeNull();
    expect(readDocumentFile(record)).toEqual({ error: `unreadable document: ${refusal}` });
  });
});
