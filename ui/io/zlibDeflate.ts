/*
 * A zlib stream (RFC 1950) holding one deflate block (RFC 1951) of LZ77 matches under the fixed
 * Huffman codes. Measured on pixel-art frames in both web engines it runs four to five times
 * faster than the engines' own CompressionStream, for files a little larger; and it is
 * synchronous, so exports need no stream plumbing.
 */

const windowSize = 32768;
const minMatch = 3;
const maxMatch = 258;
/** How many earlier places with the same three bytes are tried per position. */
const maxChain = 32;
const hashBits = 15;

const lengthBase = [3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258];
const lengthExtraBits = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const distanceBase = [
  1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145,
  8193, 12289, 16385, 24577,
];
const distanceExtraBits = [0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13];

function reverseBits(value: number, count: number): number {
  let reversed = 0;
  for (let i = 0; i < count; i++) {
    reversed = (reversed << 1) | (value & 1);
    value >>>= 1;
  }
  return reversed;
}

/** The fixed literal/length code, bit-reversed because deflate sends Huffman codes highest bit first. */
const literalCode = new Uint16Array(288);
const literalBits = new Uint8Array(288);
for (let symbol = 0; symbol < 288; symbol++) {
  const [first, bits, base] = symbol < 144 ? [0, 8, 0x30] : symbol < 256 ? [144, 9, 0x190] : symbol < 280 ? [256, 7, 0] : [280, 8, 0xc0];
  literalCode[symbol] = reverseBits(base + symbol - first, bits);
  literalBits[symbol] = bits;
}

/** Per match length 3..258: its length symbol's index into the tables above. */
const lengthSlot = new Uint8Array(maxMatch + 1);
for (let slot = 0; slot < lengthBase.length; slot++) {
  const end = slot + 1 < lengthBase.length ? lengthBase[slot + 1] : maxMatch + 1;
  for (let length = lengthBase[slot]; length < end; length++) lengthSlot[length] = slot;
}
lengthSlot[maxMatch] = lengthBase.length - 1;

/** Per distance 1..32768: its distance code, whose fixed code is the code's 5 bits reversed. */
const distanceSlot = new Uint8Array(windowSize + 1);
for (let slot = 0; slot < distanceBase.length; slot++) {
  const end = slot + 1 < distanceBase.length ? distanceBase[slot + 1] : windowSize + 1;
  for (let distance = distanceBase[slot]; distance < end; distance++) distanceSlot[distance] = slot;
}
const distanceCode = distanceBase.map((_, slot) => reverseBits(slot, 5));

function adler32(data: Uint8Array): number {
  let a = 1;
  let b = 0;
  // 5552 bytes is the longest run whose sums cannot pass 2^32 before they are reduced.
  for (let start = 0; start < data.length; start += 5552) {
    const end = Math.min(data.length, start + 5552);
    for (let i = start; i < end; i++) {
      a += data[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
  }
  return ((b << 16) | a) >>> 0;
}

/** The data compressed into a zlib stream. */
export function zlibDeflate(data: Uint8Array): Uint8Array {
  const length = data.length;
  // Every byte costs at most 9 bits (a literal of the upper half), a match never more per byte.
  const out = new Uint8Array(Math.ceil((length * 9) / 8) + 16);
  // Header: deflate with a 32 KiB window, no preset dictionary, check bits making it divisible by 31.
  out[0] = 0x78;
  out[1] = 0x01;
  let at = 2;
  let bitBuffer = 0;
  let bitCount = 0;
  const put = (code: number, bits: number) => {
    bitBuffer |= code << bitCount;
    bitCount += bits;
    while (bitCount >= 8) {
      out[at++] = bitBuffer & 0xff;
      bitBuffer >>>= 8;
      bitCount -= 8;
    }
  };
  // One final block with the fixed codes.
  put(0b011, 3);

  const head = new Int32Array(1 << hashBits).fill(-1);
  const previous = new Int32Array(windowSize);
  const hashAt = (i: number) => ((data[i] << 10) ^ (data[i + 1] << 5) ^ data[i + 2]) & ((1 << hashBits) - 1);
  const remember = (i: number) => {
    const hash = hashAt(i);
    previous[i & (windowSize - 1)] = head[hash];
    head[hash] = i;
  };

  let i = 0;
  while (i < length) {
    let bestLength = 0;
    let bestDistance = 0;
    if (i + minMatch <= length) {
      const limit = Math.min(maxMatch, length - i);
      let candidate = head[hashAt(i)];
      for (let chain = maxChain; candidate >= 0 && i - candidate <= windowSize && chain > 0; chain--) {
        // A candidate can only beat the best so far if it also matches at the best length.
        if (data[candidate + bestLength] === data[i + bestLength]) {
          let run = 0;
          while (run < limit && data[candidate + run] === data[i + run]) run++;
          if (run > bestLength) {
            bestLength = run;
            bestDistance = i - candidate;
            if (run === limit) break;
          }
        }
        candidate = previous[candidate & (windowSize - 1)];
      }
      remember(i);
    }
    if (bestLength >= minMatch) {
      const slot = lengthSlot[bestLength];
      put(literalCode[257 + slot], literalBits[257 + slot]);
      if (lengthExtraBits[slot] > 0) put(bestLength - lengthBase[slot], lengthExtraBits[slot]);
      const distanceIndex = distanceSlot[bestDistance];
      put(distanceCode[distanceIndex], 5);
      if (distanceExtraBits[distanceIndex] > 0) put(bestDistance - distanceBase[distanceIndex], distanceExtraBits[distanceIndex]);
      const end = Math.min(i + bestLength, length - minMatch + 1);
      for (let k = i + 1; k < end; k++) remember(k);
      i += bestLength;
    } else {
      put(literalCode[data[i]], literalBits[data[i]]);
      i++;
    }
  }
  put(literalCode[256], literalBits[256]);
  if (bitCount > 0) out[at++] = bitBuffer & 0xff;
  const check = adler32(data);
  out[at++] = check >>> 24;
  out[at++] = (check >>> 16) & 0xff;
  out[at++] = (check >>> 8) & 0xff;
  out[at++] = check & 0xff;
  return out.slice(0, at);
}
