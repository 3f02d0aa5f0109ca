import { roundHalfUp } from '../core/raster/roundHalfUp';

/** The image-resource id under which Photoshop keeps its frame-animation timeline. */
export const timelineResourceId = 4000;

/** Big-endian bytes, grown as they are written. */
class BigEndianBytes {
  private bytes: number[] = [];

  ascii(text: string): this {
    for (let i = 0; i < text.length; i++) this.bytes.push(text.charCodeAt(i) & 255);
    return this;
  }

  u16(value: number): this {
    this.bytes.push((value >>> 8) & 255, value & 255);
    return this;
  }

  u32(value: number): this {
    this.bytes.push((value >>> 24) & 255, (value >>> 16) & 255, (value >>> 8) & 255, value & 255);
    return this;
  }

  f64(value: number): this {
    const view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, value, false);
    for (let i = 0; i < 8; i++) this.bytes.push(view.getUint8(i));
    return this;
  }

  raw(data: Uint8Array | readonly number[]): this {
    for (const byte of data) this.bytes.push(byte);
    return this;
  }

  /** A 32-bit length that counts the fill, then the data, then zeros up to a multiple of 4. */
  paddedBlock(data: Uint8Array): this {
    const fill = (4 - (data.length % 4)) % 4;
    this.u32(data.length + fill).raw(data);
    for (let i = 0; i < fill; i++) this.bytes.push(0);
    return this;
  }

  get length(): number {
    return this.bytes.length;
  }

  done(): Uint8Array {
    return Uint8Array.from(this.bytes);
  }
}

/*
 * Photoshop's action-descriptor encoding, as far as the timeline needs it.
 */
type DescriptorValue =
  | { long: number }
  | { doub: number }
  | { list: DescriptorValue[] }
  | { object: [key: string, value: DescriptorValue][] };

function key(out: BigEndianBytes, name: string): void {
  out.u32(0).ascii(name);
}

/** An unnamed class: a Unicode string of one 0 character. */
function className(out: BigEndianBytes): void {
  out.u32(1).u16(0);
}

function objectBody(out: BigEndianBytes, items: [string, DescriptorValue][]): void {
  className(out);
  key(out, 'null');
  out.u32(items.length);
  for (const [name, value] of items) {
    key(out, name);
    typedValue(out, value);
  }
}

function typedValue(out: BigEndianBytes, value: DescriptorValue): void {
  if ('long' in value) out.ascii('long').u32(value.long >>> 0);
  else if ('doub' in value) out.ascii('doub').f64(value.doub);
  else if ('list' in value) {
    out.ascii('VlLs').u32(value.list.length);
    for (const item of value.list) typedValue(out, item);
  } else {
    out.ascii('Objc');
    objectBody(out, value.object);
  }
}

/** A frame's delay in hundredths of a second, halves rounded up. */
export function frameDelayHundredths(durationMs: number): number {
  return Math.max(0, roundHalfUp(durationMs / 10));
}

/**
 * The whole resource block (signature, id 4000, empty name, length, payload) of a timeline with
 * frames 1..N of those durations, the chosen frame (counting from 0) being the active one.
 */
export function timelineResourceBlock(durationsMs: readonly number[], activeFrame: number): Uint8Array {
  const frameNumbers = durationsMs.map((_, k) => k + 1);
  const descriptor = new BigEndianBytes();
  objectBody(descriptor, [
    ['AFSt', { long: 0 }],
    [
      'FrIn',
      {
        list: durationsMs.map((durationMs, k) => ({
          object: [
            ['FrID', { long: k + 1 }],
            ['FrDl', { long: frameDelayHundredths(durationMs) }],
            ['FrGA', { doub: 90 }],
          ],
        })),
      },
    ],
    [
      'FSts',
      {
        list: [
          {
            object: [
              ['FsID', { long: 0 }],
              ['AFrm', { long: activeFrame }],
              ['FsFr', { list: frameNumbers.map((k) => ({ long: k })) }],
              ['LCnt', { long: 0 }],
            ],
          },
        ],
      },
    ],
  ]);
  const animation = new BigEndianBytes().u32(16).raw(descriptor.done()).done();
  const inner = new BigEndianBytes()
    .ascii('8BIMAnDs')
    .paddedBlock(animation)
    .ascii('8BIMRoll')
    .paddedBlock(new Uint8Array(8))
    .done();
  const payload = new BigEndianBytes().ascii('maniIRFR').paddedBlock(inner).done();
  const block = new BigEndianBytes().ascii('8BIM').u16(timelineResourceId).u16(0).u32(payload.length).raw(payload);
  if (payload.length % 2 === 1) block.raw([0]);
  return block.done();
}

/**
 * The PSD with the resource block appended to its image-resource section, whose length grows by
 * the block's size; the file as it is when that section cannot be found.
 */
export function appendImageResource(psd: Uint8Array, block: Uint8Array): Uint8Array {
  if (psd.length < 30 || String.fromCharCode(...psd.subarray(0, 4)) !== '8BPS') return psd;
  const view = new DataView(psd.buffer, psd.byteOffset, psd.byteLength);
  const sectionLengthAt = 26 + 4 + view.getUint32(26, false);
  if (sectionLengthAt + 4 > psd.length) return psd;
  const sectionLength = view.getUint32(sectionLengthAt, false);
  const sectionEnd = sectionLengthAt + 4 + sectionLength;
  if (sectionEnd > psd.length) return psd;
  const out = new Uint8Array(psd.length + block.length);
  out.set(psd.subarray(0, sectionEnd), 0);
  out.set(block, sectionEnd);
  out.set(psd.subarray(sectionEnd), sectionEnd + block.length);
  new DataView(out.buffer).setUint32(sectionLengthAt, sectionLength + block.length, false);
  return out;
}
