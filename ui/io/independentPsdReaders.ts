/*
 * Readers of PSD files that share no code with our writer, for tests: Debian's psd-tools (through
 * Debian's own Python, which has it) and ImageMagick's identify.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** One layer as psd-tools sees it. */
export interface PsdToolsLayer {
  name: string;
  visible: boolean;
  /** 0..255. */
  opacity: number;
  clipping: boolean;
  group: boolean;
  children?: PsdToolsLayer[];
}

export interface PsdToolsReading {
  width: number;
  height: number;
  /** Top-level layers, bottom to top. */
  layers: PsdToolsLayer[];
  /** The ids of the image resources, in file order. */
  resourceIds: number[];
}

const dumpScript = `
import json, sys
from psd_tools import PSDImage
psd = PSDImage.open(sys.argv[1])
def layer(l):
    out = {"name": l.name, "visible": l.visible, "opacity": l.opacity, "clipping": bool(l.clipping_layer), "group": l.is_group()}
    if l.is_group():
        out["children"] = [layer(c) for c in l]
    return out
print(json.dumps({"width": psd.width, "height": psd.height, "layers": [layer(l) for l in psd],
                  "resourceIds": [int(k) for k in psd.image_resources.keys()]}))
`;

/** Saves the bytes in a fresh folder and hands the path to the step. */
function withFile<T>(bytes: Uint8Array, extension: string, step: (file: string) => T): T {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-psd-'));
  const file = join(folder, `image.${extension}`);
  try {
    writeFileSync(file, bytes);
    return step(file);
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

/** psd-tools' reading of the layer tree and the image resources. */
export function psdToolsReading(psd: Uint8Array): PsdToolsReading {
  return withFile(psd, 'psd', (file) =>
    JSON.parse(execFileSync('/usr/bin/python3', ['-c', dumpScript, file], { encoding: 'utf8' })) as PsdToolsReading,
  );
}

/** The layer names ImageMagick's identify lists, one per layer image it reads, composite first. */
export function identifyLayerNames(psd: Uint8Array): string[] {
  return withFile(psd, 'psd', (file) =>
    execFileSync('identify', ['-format', '%l|%wx%h\n', file], { encoding: 'utf8' }).trim().split('\n'),
  );
}
