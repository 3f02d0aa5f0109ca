import { describe, expect, it } from 'vitest';
import { parseHexColor } from './color';
import type { Document } from './document';
import type { LayerRecord } from './documentFile';
import { everyRecordDocument } from './documentFileFixtures';
import { cel, frame, mutualPartsDocument, nestedPartsDocument } from './documentFixtures';
import { readDocumentFile } from './fromDocumentFile';
import { RecordMutations } from './recordMutations';
import { seededRandom } from './seededRandom';
import { toDocumentFile } from './toDocumentFile';
import { describeDocument } from '../ops/describe/describeDocument';
import { flattenFrameIndices } from '../raster/flattenFrameIndices';

/*
 * A small, fixed-seed run of what the file reader was fuzzed with: records of a few kinds of
 * document, spoiled at random. Whatever a file holds, reading it never throws; a refusal says why;
 * and a document that is read saves, reads back to the very same saved text, and can be described
 * and drawn.
 */

const savedText = (document: Document) => JSON.stringify(toDocumentFile(document));
const asRecord = (document: Document): unknown => JSON.parse(savedText(document));

/** Parts placed inside parts, linked cels in a part of two frames, and a placement of a part that is gone. */
function partHeavyDocument(): Document {
  const document = nestedPartsDocument();
  document.palette = { colors: [0, parseHexColor('#ff0000'), parseHexColor('#00ff00')] };
  document.cels.set('bg:f1', cel('bg', 'f1', Uint8Array.of(1, 0, 2, 0)));
  const shown = Uint8Array.of(2, 2, 0, 1);
  const plain = document.clips[2];
  plain.frames.push(frame('pf2'));
  plain.cels.set('plain:pf1', cel('plain', 'pf1', shown, 'image-plain'));
  plain.cels.set('plain:pf2', cel('plain', 'pf2', shown, 'image-plain'));
  return document;
}

/** A version-3 record: its cels carry their own pixels. */
const version3Record = () => ({
  version: 3,
  width: 3,
  height: 2,
  palette: ['transparent', '#ff0000', '#00ff00'],
  frames: [{ durationMs: 80 }, { durationMs: 120 }],
  layers: [{ id: 'layer-bg', name: 'Background', visible: true }, { name: 'Ink', visible: false, opacity: 0.5 }],
  cels: [
    { layer: 0, frame: 0, data: 'AQEBAQIC' },
    { layer: 1, frame: 1, data: 'Ag' },
  ],
  deformers: [{ id: 'deformer-d', name: 'Spin', params: { kind: 'rotate', degrees: 90 } }],
  meta: { role: 'character' },
});

/** A version-1 record: layers of colour rows. */
const version1Record = () => ({
  version: 1,
  width: 3,
  height: 2,
  layers: [
    { name: 'ink', visible: true, pixels: [['#ff0000', 'transparent', '#00ff00'], ['#00ff00ff']] },
    { name: 'paper', visible: false, pixels: [[], ['', '#123456']] },
  ],
});

const sources: [string, number, () => unknown][] = [
  ['a document with every record kind', 1, () => asRecord(everyRecordDocument())],
  ['a document of nested parts', 2, () => asRecord(partHeavyDocument())],
  ['a document whose parts place each other', 3, () => asRecord(mutualPartsDocument())],
  ['a version-3 record', 4, version3Record],
  ['a version-1 record', 5, version1Record],
];

/** Runs the step, failing with the mutations that led to it when it throws. */
function withoutThrowing<T>(what: string, mutations: string[], step: () => T): T {
  try {
    return step();
  } catch (error) {
    throw new Error(`${what} threw on a record with ${mutations.join('; ')}: ${String(error)}`, { cause: error });
  }
}

/**
 * Reads the record: a refusal must say why, and a document must save, read back to the very same
 * saved text, and be described and drawn frame by frame without throwing.
 */
function checkReading(record: unknown, mutations: string[]): void {
  const label = mutations.join('; ');
  const reading = withoutThrowing('reading', mutations, () => readDocumentFile(record));
  if ('error' in reading) {
    expect(reading.error, label).toMatch(/^unreadable document: \S/);
    return;
  }
  const { document } = reading;
  const text = withoutThrowing('saving', mutations, () => savedText(document));
  const again = readDocumentFile(JSON.parse(text));
  expect(again, `${label}: its saved text`).toHaveProperty('document');
  if ('document' in again) expect(savedText(again.document), label).toBe(text);
  withoutThrowing('describing', mutations, () => describeDocument(document));
  for (const { id } of document.frames) withoutThrowing('flattening', mutations, () => flattenFrameIndices(document, id));
}

/** Layer trees that the editor never makes, broken as a hand-edited file can break them, with frame orders over them. */
const damagedTrees: [string, (layers: LayerRecord[]) => void][] = [
  ['a layer under an image layer, beside a layer that is its own parent', ([, a, b]) => {
    a.parentId = 'b';
    b.parentId = 'b';
  }],
  ['a group that is its own parent', ([g]) => void (g.parentId = 'g')],
  ['two groups that hold each other', ([g, a]) => {
    g.parentId = 'a';
    a.kind = 'group';
  }],
  ['a child listed before its group', (layers) => void layers.reverse()],
];

// Seeded fuzz runs: the limit only stops a hang, so a busy machine never fails them.
describe('the file reader under spoiled records', { timeout: 60_000 }, () => {
  it.each(sources)('%s: reads or refuses with a reason, and what it reads saves to a fixed point', (_, seed, source) => {
    const mutations = new RecordMutations(source(), seededRandom(seed));
    for (let round = 0; round < 600; round++) {
      const { record, mutations: done } = mutations.next();
      checkReading(record, done);
    }
  });

  it.each(damagedTrees)('%s: reads, saves to a fixed point and draws', (name, damage) => {
    const record = toDocumentFile(everyRecordDocument());
    damage(record.layers);
    record.frames[0].layerOrder = ['b', 'g', 'a', 'c'];
    checkReading(JSON.parse(JSON.stringify(record)), [name]);
  });
});
