/*
 * How fast and how lean the `.ulo` file is written and read: a 256 × 256
 * document of 16 layers and 120 frames, every cel its own image.
 *
 * Time: writing is set beside JSON.stringify of the same record, reading
 * (of the whole text, and of the file's bytes in pieces as the editor opens
 * files) beside JSON.parse of the same text; the two alternate for a few rounds and
 * each keeps its best time, so that load from elsewhere hits both alike.
 * Memory: each case runs in a fresh process (node --expose-gc); its figure is
 * how far the peak resident size rises above what the case starts from (the
 * document for writing, the file read from disk for reading), set
 * beside the document's pixel bytes. The peak reached while setting up is
 * printed too: the figure holds only when that stays lower.
 * Run with `make bench NAME=documentFile`; never part of the test run.
 */
import { spawnSync } from 'node:child_process';
import { closeSync, openSync, readFileSync, rmSync, writeSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import type { Document } from '../ui/core/document/document';
import { documentFileByteChunks } from '../ui/core/document/documentFileBytes';
import { fromDocumentFile } from '../ui/core/document/fromDocumentFile';
import { documentRecordReader } from '../ui/core/document/readDocumentPieces';
import { toDocumentFile } from '../ui/core/document/toDocumentFile';
import { animation, animationLayerCount as layerCount, animationSide as side } from './largeAnimation';

const frameCount = 120;
const timedRounds = 5;
const readPieceBytes = 1 << 20;
const caseVariable = 'DOCUMENT_FILE_BENCH_CASE';
/** The file the read case starts from, written beforehand so that making its text does not set the peak. */
const filePath = join(tmpdir(), `documentFile-bench-${process.pid}.ulo`);

/** Every cel its own image, each with a pattern of its own so that no two encode alike. */
function benchDocument(): Document {
  return animation(frameCount, (pixels, k, f) => {
    for (let i = 0; i < pixels.length; i++) pixels[i] = (i * 7 + k * 13 + f * 5) % 19 < 9 ? 0 : 1 + ((i + f) % 15);
  });
}

function pixelBytes(document: Document): number {
  return document.cels.size * document.width * document.height;
}

function writeText(document: Document): string {
  return JSON.stringify(toDocumentFile(document), null, 2);
}

/** The file's bytes in pieces, all kept, as a save step that joins them before writing would keep them. */
function writePieces(document: Document): Uint8Array[] {
  return [...documentFileByteChunks(document)];
}

function readText(text: string): Document {
  const document = fromDocumentFile(JSON.parse(text));
  if (!document) throw new Error('the benchmark file did not read back');
  return document;
}

/** The file's bytes read as the editor opens a file: in pieces of a megabyte, never one string. */
function readPieces(bytes: Uint8Array): Document {
  const reader = documentRecordReader();
  for (let at = 0; at < bytes.length; at += readPieceBytes) reader.push(bytes.subarray(at, at + readPieceBytes));
  const document = fromDocumentFile(reader.finish());
  if (!document) throw new Error('the benchmark file did not read back in pieces');
  return document;
}

/** The best times in milliseconds of a case and its reference, run in turns. */
function bestOfTurns(run: () => unknown, reference: () => unknown): [number, number] {
  const best = [Infinity, Infinity];
  for (let round = 0; round < timedRounds; round++) {
    [run, reference].forEach((work, k) => {
      const start = performance.now();
      work();
      best[k] = Math.min(best[k], performance.now() - start);
    });
  }
  return [best[0], best[1]];
}

const caseNames = ['write text', 'write pieces', 'read', 'read pieces'] as const;
type CaseName = (typeof caseNames)[number];

function runCase(name: CaseName, document: Document | null, text: string, bytes: Uint8Array): unknown {
  if (name === 'write text') return writeText(document!);
  if (name === 'write pieces') return writePieces(document!);
  if (name === 'read pieces') return readPieces(bytes);
  return readText(text);
}

/** Runs one case in this process and prints its figures as one JSON line. */
async function measureCase(name: CaseName, path: string): Promise<void> {
  const collect = (globalThis as { gc?: () => void }).gc;
  if (!collect) throw new Error('memory cases need node --expose-gc');
  const reading = name.startsWith('read');
  const document = reading ? null : benchDocument();
  const documentBytes = side * side * layerCount * frameCount;
  // The benchmark file is ASCII, so each byte is one character.
  const text = name === 'read' ? readFileSync(path, 'latin1') : '';
  const bytes = name === 'read pieces' ? new Uint8Array(readFileSync(path)) : new Uint8Array(0);
  // Large buffers are given back to the system after a collection, on a thread of their own: let it finish.
  collect();
  await new Promise((resolve) => setTimeout(resolve, 500));
  collect();
  const startRss = process.memoryUsage().rss;
  const peakBefore = process.resourceUsage().maxRSS * 1024;
  const result = runCase(name, document, text, bytes);
  const peak = process.resourceUsage().maxRSS * 1024;
  const figures = { documentBytes, rise: peak - startRss, peakBeforeRise: peakBefore - startRss, kept: Boolean(result) };
  console.log(JSON.stringify(figures));
}

function runCaseInFreshProcess(name: CaseName): { documentBytes: number; rise: number; peakBeforeRise: number } {
  const script = `const { runnerImport } = await import('vite'); await runnerImport('./bench/documentFile.bench.ts');`;
  const child = spawnSync(process.execPath, ['--expose-gc', '--input-type=module', '-e', script], {
    env: { ...process.env, [caseVariable]: name, DOCUMENT_FILE_BENCH_PATH: filePath },
    encoding: 'utf8',
    maxBuffer: 1 << 20,
  });
  const line = child.stdout.trim().split('\n').pop() ?? '';
  if (child.status !== 0 || !line.startsWith('{')) throw new Error(`memory case ${name} failed: ${child.stderr}`);
  return JSON.parse(line) as { documentBytes: number; rise: number; peakBeforeRise: number };
}

const megabytes = (bytes: number): string => `${(bytes / 1e6).toFixed(0)} MB`;

function report(): void {
  const document = benchDocument();
  const text = writeText(document);
  const record = JSON.parse(text) as unknown;
  const fileBytes = new TextEncoder().encode(text);
  const sizes = `pixels ${megabytes(pixelBytes(document))}, file ${megabytes(text.length)}`;
  console.log(`${side}x${side}, ${layerCount} layers, ${frameCount} frames: ${sizes}`);

  console.log(`\ntime (best of ${timedRounds})      measured    reference   ratio`);
  const stringify = (): string => JSON.stringify(record, null, 2);
  const cases: [string, () => unknown, string, () => unknown][] = [
    ['write text', () => writeText(document), 'JSON.stringify', stringify],
    ['write pieces', () => writePieces(document), 'JSON.stringify', stringify],
    ['read', () => readText(text), 'JSON.parse', () => JSON.parse(text)],
    ['read pieces', () => readPieces(fileBytes), 'JSON.parse', () => JSON.parse(text)],
  ];
  for (const [what, run, reference, referenceRun] of cases) {
    const [ms, referenceMs] = bestOfTurns(run, referenceRun);
    const times = `${ms.toFixed(0).padStart(8)} ms ${referenceMs.toFixed(0).padStart(8)} ms`;
    console.log(`${what.padEnd(18)} ${times}   ${(ms / referenceMs).toFixed(2)}  (${reference})`);
  }

  const file = openSync(filePath, 'w');
  for (const piece of documentFileByteChunks(document)) writeSync(file, piece);
  closeSync(file);
  console.log('\npeak memory rise     measured    document   ratio   (peak rise while setting up)');
  try {
    for (const name of caseNames) {
      const { documentBytes, rise, peakBeforeRise } = runCaseInFreshProcess(name);
      const sizes = `${megabytes(rise).padStart(11)} ${megabytes(documentBytes).padStart(11)}`;
      console.log(`${name.padEnd(18)} ${sizes}   ${(rise / documentBytes).toFixed(2)}   (${megabytes(peakBeforeRise)})`);
    }
  } finally {
    rmSync(filePath, { force: true });
  }
}

const chosenCase = caseNames.find((name) => name === process.env[caseVariable]);
if (chosenCase) await measureCase(chosenCase, process.env.DOCUMENT_FILE_BENCH_PATH ?? '');
else report();
