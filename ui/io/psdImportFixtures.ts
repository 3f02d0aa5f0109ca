/*
 * PSD files for the import tests, made by ImageMagick and Debian's psd-tools (never by our own
 * writer), in a fresh folder for each call.
 */
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

/** Runs the steps in a fresh folder and returns the bytes of the file they leave as `out.psd`. */
function madeInFolder(steps: (folder: string) => void): Uint8Array {
  const folder = mkdtempSync(join(tmpdir(), 'ulo-psd-fixture-'));
  try {
    steps(folder);
    return new Uint8Array(readFileSync(join(folder, 'out.psd')));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

/** ImageMagick's convert (Debian's own, not a wrapper earlier on the path) with these arguments and the output file. */
function convert(folder: string, args: string[]): void {
  execFileSync('/usr/bin/convert', [...args, join(folder, 'out.psd')], { cwd: folder });
}

function python(folder: string, script: string, args: string[] = []): void {
  writeFileSync(join(folder, 'make.py'), script);
  execFileSync('/usr/bin/python3', [join(folder, 'make.py'), ...args], { cwd: folder });
}

/** A 4 × 4 red picture with 16 bits per channel (ImageMagick). */
export function sixteenBitPsd(): Uint8Array {
  return madeInFolder((folder) => convert(folder, ['-size', '4x4', 'xc:red', '-depth', '16']));
}

/** A 4 × 4 red picture in CMYK with 8 bits per channel (ImageMagick). */
export function cmykPsd(): Uint8Array {
  return madeInFolder((folder) => convert(folder, ['-size', '4x4', 'xc:red', '-colorspace', 'CMYK', '-depth', '8']));
}

/** A 4 × 3 file of the colour #336699 that holds only its composite picture, no layers (psd-tools). */
export function compositeOnlyPsd(): Uint8Array {
  return madeInFolder((folder) =>
    python(
      folder,
      `from PIL import Image
from psd_tools import PSDImage
PSDImage.frompil(Image.new('RGB', (4, 3), (51, 102, 153))).save('out.psd')
`,
    ),
  );
}

/**
 * A cel animation of three pose layers on a 4 × 3 canvas: "pose1" a red dot at (0, 0), "pose2" a
 * green one at (1, 0), "pose3" a blue one at (2, 0). ImageMagick draws the layers; psd-tools adds
 * Photoshop's frame animation: frames 301, 302, 303 of 0.1, 0.2 and 0.3 s, each pose switched on
 * only in its own frame, the timeline stored under resource id 4004.
 */
export function poseAnimationPsd(): Uint8Array {
  return madeInFolder((folder) => {
    convert(folder, [
      '-size', '4x3', 'xc:#ff000000',
      '(', '-size', '4x3', 'xc:none', '-fill', 'red', '-draw', 'point 0,0', '-set', 'label', 'pose1', ')',
      '(', '-size', '4x3', 'xc:none', '-fill', 'lime', '-draw', 'point 1,0', '-set', 'label', 'pose2', ')',
      '(', '-size', '4x3', 'xc:none', '-fill', 'blue', '-draw', 'point 2,0', '-set', 'label', 'pose3', ')',
      '-depth', '8', '-define', 'colorspace:auto-grayscale=false', '-type', 'TrueColorAlpha',
    ]);
    // This ImageMagick writes each blend-mode key byte-reversed ("mron" for "norm"); psd-tools
    // refuses such a file, so the keys are put right first.
    const file = join(folder, 'out.psd');
    writeFileSync(file, Buffer.from(readFileSync(file).toString('latin1').replaceAll('8BIMmron', '8BIMnorm'), 'latin1'));
    python(folder, poseAnimationScript);
  });
}

const poseAnimationScript = `import struct
from psd_tools import PSDImage
from psd_tools.constants import Tag
from psd_tools.psd.descriptor import Descriptor, DescriptorBlock, List, Integer, Bool
from psd_tools.psd.tagged_blocks import MetadataSettings, MetadataSetting
from psd_tools.psd.image_resources import ImageResource

psd = PSDImage.open('out.psd')
frame_ids = [301, 302, 303]
delays = [10, 20, 30]

def obj(items):
    d = Descriptor()
    for k, v in items:
        d[k] = v
    return d

for k, layer in enumerate(psd):
    block = DescriptorBlock()
    block[b'LaSt'] = List([
        obj([(b'FrLs', List([Integer(i) for j, i in enumerate(frame_ids) if j != k])), (b'enab', Bool(False))]),
        obj([(b'FrLs', List([Integer(frame_ids[k])])), (b'enab', Bool(True))]),
    ])
    layer._record.tagged_blocks.set_data(
        Tag.METADATA_SETTING, MetadataSettings([MetadataSetting(key=b'mlst', copy_on_sheet=True, data=block)]))

anim = DescriptorBlock()
anim[b'AFSt'] = Integer(0)
anim[b'FrIn'] = List([obj([(b'FrID', Integer(i)), (b'FrDl', Integer(d))]) for i, d in zip(frame_ids, delays)])
anim[b'FSts'] = List([obj([(b'FsID', Integer(0)), (b'AFrm', Integer(0)),
                           (b'FsFr', List([Integer(i) for i in frame_ids])), (b'LCnt', Integer(0))])])
body = anim.tobytes(padding=4)
inner = b'8BIMAnDs' + struct.pack('>I', len(body)) + body
psd._record.image_resources[4004] = ImageResource(key=4004, data=b'maniIRFR' + struct.pack('>I', len(inner)) + inner)
psd.save('out.psd')
`;
