import { canonicalCodes, huffmanCodeLengths } from './huffmanCodes';
import { LsbBitWriter } from './lsbBitWriter';

/*
 * A zlib stream (RFC 1950) of deflate blocks (RFC 1951): LZ77 matches found through hash chains,
 * each block written with Huffman codes made for it, or with the fixed codes when those come out
 * shorter; the search follows zlib's default level. On pixel-art frames the web engines' own
 * CompressionStream measured two to three times slower and no smaller (WebKitGTK, Chromium),
 * and it is asynchronous; this runs the same in the page and under Node.
 */

const windowSize = 32768;
const minMatch = 3;
const maxMatch = 258;
/**
 * Places are found again by a hash of their first four bytes: in RGBA pixels a three-byte hash
 * sends the search through many places that differ in the fourth byte. Matches of exactly three
 * bytes are given up for that.
 */
const hashedBytes = 4;
/** How many earlier places with the same hash are tried per position. */
const maxChain = 128;
/** A match this long is taken without looking for a longer one. */
const niceMatch = 128;
/** A match this long is written at once, without trying whether the next byte starts a longer one. */
const maxLazy = 16;
/** While a match this long is held, a quarter of the chain is searched for a longer one. */
const goodMatch = 8;
const hashBits = 15;
/** Symbols gathered before a block is written: each block gets codes fitted to its own content. */
const blockSymbols = 1 << 16;

const lengthBase = [
  3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27, 31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258,
];
const lengthExtraBits = [0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0];
const distanceBase = [
  1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193, 257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145,
  8193, 12289, 16385, 24577,
];
const distanceExtraBits = [
  0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13,
];
const endOfBlock = 256;
/** The order in which the lengths of the code-length code are sent. */
const codeLengthOrder = [16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15];

/** Per match length 3..258: its index into the length tables. */
const lengthSlot = new Uint8Array(maxMatch + 1);
for (let slot = 0; slot < lengthBase.length; slot++) {
  const end = slot + 1 < lengthBase.length ? lengthBase[slot + 1] : maxMatch + 1;
  for (let length = lengthBase[slot]; length < end; length++) lengthSlot[length] = slot;
}
lengthSlot[maxMatch] = lengthBase.length - 1;

/** Per distance 1..32768: its distance code. */
const distanceSlot = new Uint8Array(windowSize + 1);
for (let slot = 0; slot < distanceBase.length; slot++) {
  const end = slot + 1 < distanceBase.length ? distanceBase[slot + 1] : windowSize + 1;
  for (let distance = distanceBase[slot]; distance < end; distance++) distanceSlot[distance] = slot;
}

/** The lengths of the fixed codes: literal/length symbols 0–287, and 5 bits for every distance. */
const fixedLiteralLengths = Uint8Array.from({ length: 288 }, (_, symbol) =>
  symbol < 144 ? 8 : symbol < 256 ? 9 : symbol < 280 ? 7 : 8,
);
const fixedDistanceLengths = new Uint8Array(30).fill(5);
const fixedLiteralCodes = canonicalCodes(fixedLiteralLengths);
const fixedDistanceCodes = canonicalCodes(fixedDistanceLengths);

/** The LZ77 output of one block: a literal byte (distance 0) or a match of a length at a distance. */
class SymbolBlock {
  readonly literalOrLength = new Uint16Array(blockSymbols);
  readonly distance = new Uint16Array(blockSymbols);
  count = 0;

  literal(byte: number): void {
    this.literalOrLength[this.count] = byte;
    this.distance[this.count++] = 0;
  }

  match(length: number, distance: number): void {
    this.literalOrLength[this.count] = length;
    this.distance[this.count++] = distance;
  }

  get full(): boolean {
    return this.count === blockSymbols;
  }
}

/** A code-length symbol with its repeat count bits. */
interface CodeLengthItem {
  symbol: number;
  extra: number;
  extraBits: number;
}

/** The code lengths run-length coded with the code-length alphabet (16 repeats, 17 and 18 zeros). */
function runLengthItems(lengths: Uint8Array): CodeLengthItem[] {
  const items: CodeLengthItem[] = [];
  for (let i = 0; i < lengths.length; ) {
    const length = lengths[i];
    let run = 1;
    while (i + run < lengths.length && lengths[i + run] === length) run++;
    i += run;
    if (length === 0) {
      for (; run >= 11; ) {
        const take = Math.min(run, 138);
        items.push({ symbol: 18, extra: take - 11, extraBits: 7 });
        run -= take;
      }
      if (run >= 3) {
        items.push({ symbol: 17, extra: run - 3, extraBits: 3 });
        run = 0;
      }
    } else {
      items.push({ symbol: length, extra: 0, extraBits: 0 });
      run--;
      for (; run >= 3; ) {
        const take = Math.min(run, 6);
        items.push({ symbol: 16, extra: take - 3, extraBits: 2 });
        run -= take;
      }
    }
    for (; run > 0; run--) items.push({ symbol: length, extra: 0, extraBits: 0 });
  }
  return items;
}

/** At least two used symbols, so that every code is complete, as every inflater accepts. */
function withTwoSymbols(frequencies: Uint32Array): Uint32Array {
  const padded = frequencies.slice();
  for (let symbol = 0; symbol < padded.length && padded.filter((count) => count > 0).length < 2; symbol++) {
    if (padded[symbol] === 0) padded[symbol] = 1;
  }
  return padded;
}

function lastUsed(lengths: Uint8Array, minimum: number): number {
  let count = lengths.length;
  while (count > minimum && lengths[count - 1] === 0) count--;
  return count;
}

function costOf(frequencies: Uint32Array, lengths: Uint8Array): number {
  let bits = 0;
  for (let symbol = 0; symbol < frequencies.length; symbol++) bits += frequencies[symbol] * lengths[symbol];
  return bits;
}

/** The Huffman codes fitted to a block, and how to send them. */
function dynamicCodes(literalCounts: Uint32Array, distanceCounts: Uint32Array) {
  const literalLengths = huffmanCodeLengths(withTwoSymbols(literalCounts), 15);
  const distanceLengths = huffmanCodeLengths(withTwoSymbols(distanceCounts), 15);
  const literalCount = lastUsed(literalLengths, 257);
  const distanceCount = lastUsed(distanceLengths, 1);
  const sequence = new Uint8Array(literalCount + distanceCount);
  sequence.set(literalLengths.subarray(0, literalCount));
  sequence.set(distanceLengths.subarray(0, distanceCount), literalCount);
  const items = runLengthItems(sequence);
  const itemCounts = new Uint32Array(19);
  for (const item of items) itemCounts[item.symbol]++;
  const itemLengths = huffmanCodeLengths(withTwoSymbols(itemCounts), 7);
  let orderCount = codeLengthOrder.length;
  while (orderCount > 4 && itemLengths[codeLengthOrder[orderCount - 1]] === 0) orderCount--;
  let headerBits = 5 + 5 + 4 + 3 * orderCount;
  for (const item of items) headerBits += itemLengths[item.symbol] + item.extraBits;
  const bits = headerBits + costOf(literalCounts, literalLengths) + costOf(distanceCounts, distanceLengths);
  return { literalLengths, distanceLengths, literalCount, distanceCount, items, itemLengths, orderCount, bits };
}

function writeBlock(writer: LsbBitWriter, block: SymbolBlock, final: boolean): void {
  const literalCounts = new Uint32Array(286);
  const distanceCounts = new Uint32Array(30);
  for (let i = 0; i < block.count; i++) {
    const distance = block.distance[i];
    if (distance === 0) literalCounts[block.literalOrLength[i]]++;
    else {
      literalCounts[257 + lengthSlot[block.literalOrLength[i]]]++;
      distanceCounts[distanceSlot[distance]]++;
    }
  }
  literalCounts[endOfBlock] = 1;
  const dynamic = dynamicCodes(literalCounts, distanceCounts);
  const fixedBits = costOf(literalCounts, fixedLiteralLengths) + costOf(distanceCounts, fixedDistanceLengths);
  let literalCodes: Uint16Array = fixedLiteralCodes;
  let literalLengths: Uint8Array = fixedLiteralLengths;
  let distanceCodes: Uint16Array = fixedDistanceCodes;
  let distanceLengths: Uint8Array = fixedDistanceLengths;
  writer.put(final ? 1 : 0, 1);
  if (fixedBits <= dynamic.bits) {
    writer.put(1, 2);
  } else {
    writer.put(2, 2);
    writer.put(dynamic.literalCount - 257, 5);
    writer.put(dynamic.distanceCount - 1, 5);
    writer.put(dynamic.orderCount - 4, 4);
    for (let k = 0; k < dynamic.orderCount; k++) writer.put(dynamic.itemLengths[codeLengthOrder[k]], 3);
    const itemCodes = canonicalCodes(dynamic.itemLengths);
    for (const item of dynamic.items) {
      writer.put(itemCodes[item.symbol], dynamic.itemLengths[item.symbol]);
      if (item.extraBits > 0) writer.put(item.extra, item.extraBits);
    }
    literalLengths = dynamic.literalLengths;
    distanceLengths = dynamic.distanceLengths;
    literalCodes = canonicalCodes(literalLengths);
    distanceCodes = canonicalCodes(distanceLengths);
  }
  for (let i = 0; i < block.count; i++) {
    const distance = block.distance[i];
    const value = block.literalOrLength[i];
    if (distance === 0) {
      writer.put(literalCodes[value], literalLengths[value]);
      continue;
    }
    const slot = lengthSlot[value];
    writer.put(literalCodes[257 + slot], literalLengths[257 + slot]);
    if (lengthExtraBits[slot] > 0) writer.put(value - lengthBase[slot], lengthExtraBits[slot]);
    const code = distanceSlot[distance];
    writer.put(distanceCodes[code], distanceLengths[code]);
    if (distanceExtraBits[code] > 0) writer.put(distance - distanceBase[code], distanceExtraBits[code]);
  }
  writer.put(literalCodes[endOfBlock], literalLengths[endOfBlock]);
}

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
  const writer = new LsbBitWriter((data.length >> 2) + 64);
  // Header: deflate with a 32 KiB window, no preset dictionary, check bits making it divisible by 31.
  writer.put(0x78, 8);
  writer.put(0x01, 8);
  const block = new SymbolBlock();
  const length = data.length;
  const head = new Int32Array(1 << hashBits).fill(-1);
  const previous = new Int32Array(windowSize);
  const hashAt = (i: number) => {
    const bytes = data[i] | (data[i + 1] << 8) | (data[i + 2] << 16) | (data[i + 3] << 24);
    return Math.imul(bytes, 0x9e3779b1) >>> (32 - hashBits);
  };
  const remember = (i: number) => {
    const hash = hashAt(i);
    previous[i & (windowSize - 1)] = head[hash];
    head[hash] = i;
  };

  let matchLength = 0;
  let matchDistance = 0;
  /** The longest earlier match of the bytes at i, into matchLength and matchDistance (0 when none). */
  const findMatch = (i: number, chainLength: number) => {
    matchLength = 0;
    matchDistance = 0;
    if (i + hashedBytes > length) return;
    const limit = Math.min(maxMatch, length - i);
    const enough = Math.min(limit, niceMatch);
    let candidate = head[hashAt(i)];
    for (let chain = chainLength; candidate >= 0 && i - candidate <= windowSize && chain > 0; chain--) {
      // A candidate can only beat the best so far if it also matches at the best length.
      if (data[candidate + matchLength] === data[i + matchLength]) {
        let run = 0;
        while (run < limit && data[candidate + run] === data[i + run]) run++;
        if (run > matchLength) {
          matchLength = run;
          matchDistance = i - candidate;
          if (run >= enough) break;
        }
      }
      candidate = previous[candidate & (windowSize - 1)];
    }
    if (matchLength < minMatch) matchLength = 0;
  };
  const emit = (write: () => void) => {
    write();
    if (block.full) {
      writeBlock(writer, block, false);
      block.count = 0;
    }
  };

  // Lazy matching: a match found at one byte is held back while the next byte starts a longer one.
  let heldLength = 0;
  let heldDistance = 0;
  let holding = false;
  for (let i = 0; i < length; i++) {
    if (heldLength < maxLazy) findMatch(i, heldLength >= goodMatch ? maxChain >> 2 : maxChain);
    else matchLength = 0;
    if (i + hashedBytes <= length) remember(i);
    if (heldLength >= minMatch && matchLength <= heldLength) {
      const start = i - 1;
      emit(() => block.match(heldLength, heldDistance));
      const end = Math.min(start + heldLength, length - hashedBytes + 1);
      for (let k = i + 1; k < end; k++) remember(k);
      i = start + heldLength - 1;
      heldLength = 0;
      holding = false;
      continue;
    }
    if (holding) emit(() => block.literal(data[i - 1]));
    holding = true;
    heldLength = matchLength;
    heldDistance = matchDistance;
  }
  if (holding) emit(() => block.literal(data[length - 1]));
  writeBlock(writer, block, true);
  const compressed = writer.finish();
  const out = new Uint8Array(compressed.length + 4);
  out.set(compressed);
  new DataView(out.buffer).setUint32(compressed.length, adler32(data));
  return out;
}
