import { spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import type { PlainLayer } from './plainFlattenLoops';

/** What one run of the C++ reference measured, and what it painted. */
export interface CppFlattenRun {
  /** Megapixels per second of each way of flattening. */
  view: number;
  export: number;
  indices: number;
  viewPixels: Uint8Array;
  exportPixels: Uint8Array;
  indexPixels: Uint8Array;
}

const source = fileURLToPath(new URL('./flattenReference.cpp', import.meta.url));

/**
 * The plain C++ flatten (flattenReference.cpp), compiled with g++ -O2 into a
 * temporary folder for this run and fed the benchmark's layer buffers
 * through a file there.
 */
export class CppFlattenReference {
  private size = 0;

  private constructor(
    private readonly folder: string,
    private readonly program: string,
  ) {}

  /** The compiled reference, or the compiler's complaint when it could not be built. */
  static compile(): CppFlattenReference | string {
    const folder = mkdtempSync(join(tmpdir(), 'flatten-reference-'));
    const program = join(folder, 'flattenReference');
    const compiled = spawnSync('g++', ['-O2', '-std=c++17', '-o', program, source], { encoding: 'utf8' });
    if (compiled.status !== 0) {
      rmSync(folder, { recursive: true, force: true });
      return compiled.error?.message ?? compiled.stderr;
    }
    return new CppFlattenReference(folder, program);
  }

  /** Hands the layers of the next measurements to the reference, through a file in its folder. */
  load(width: number, height: number, layers: readonly PlainLayer[]): void {
    const header = new Uint8Array(Uint32Array.of(width, height, layers.length).buffer);
    const buffers = layers.flatMap((layer) => [layer.view, layer.exported, layer.pixels]);
    writeFileSync(join(this.folder, 'layers.bin'), Buffer.concat([header, ...buffers]));
    this.size = width * height;
  }

  /** One measurement of the loaded layers, each way of flattening running for at least `minimumMs`. */
  measure(minimumMs: number): CppFlattenRun {
    const output = join(this.folder, 'flattened.bin');
    const ran = spawnSync(this.program, [join(this.folder, 'layers.bin'), String(minimumMs), output], {
      encoding: 'utf8',
    });
    if (ran.status !== 0) throw new Error(`the C++ reference failed: ${ran.error?.message ?? ran.stderr}`);
    const rates = new Map(
      ran.stdout
        .trim()
        .split('\n')
        .map((line) => line.split(' '))
        .map(([name, rate]) => [name, Number(rate)]),
    );
    const flattened = new Uint8Array(readFileSync(output));
    const size = this.size;
    return {
      view: rates.get('view') ?? NaN,
      export: rates.get('export') ?? NaN,
      indices: rates.get('indices') ?? NaN,
      viewPixels: flattened.subarray(0, size * 4),
      exportPixels: flattened.subarray(size * 4, size * 8),
      indexPixels: flattened.subarray(size * 8, size * 9),
    };
  }

  dispose(): void {
    rmSync(this.folder, { recursive: true, force: true });
  }
}
