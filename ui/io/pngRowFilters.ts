/*
 * PNG's row filters (none, sub, up, average, Paeth) over 8-bit RGBA rows,
 * one chosen per row by the usual heuristic: the filter whose output, read
 * as signed bytes, has the smallest sum of absolute values. Flat colour and
 * repeated rows become runs of zeros, which deflate packs far tighter than
 * the pixels themselves.
 */

const bytesPerPixel = 4;
const filterCount = 5;
const [none, sub, up, average, paeth] = [0, 1, 2, 3, 4];

/** Per byte, its size read as a signed byte: 0..128. */
const signedSize = Uint8Array.from({ length: 256 }, (_, value) => (value < 128 ? value : 256 - value));

/** The Paeth predictor: of left, above and above-left, the one nearest to left + above - above-left. */
export function paethPredictor(left: number, above: number, aboveLeft: number): number {
  const towardLeft = Math.abs(above - aboveLeft);
  const towardAbove = Math.abs(left - aboveLeft);
  const towardAboveLeft = Math.abs(left + above - 2 * aboveLeft);
  if (towardLeft <= towardAbove && towardLeft <= towardAboveLeft) return left;
  return towardAbove <= towardAboveLeft ? above : aboveLeft;
}

/** The sums of the five filters' output sizes over one row (`prior` is the row above, zeros for the first). */
function filterSums(rgba: Uint8Array, row: number, prior: Uint8Array, priorStart: number, rowBytes: number, sums: Float64Array): void {
  let sumNone = 0;
  let sumSub = 0;
  let sumUp = 0;
  let sumAverage = 0;
  let sumPaeth = 0;
  for (let i = 0; i < rowBytes; i++) {
    const value = rgba[row + i];
    const left = i >= bytesPerPixel ? rgba[row + i - bytesPerPixel] : 0;
    const above = prior[priorStart + i];
    const aboveLeft = i >= bytesPerPixel ? prior[priorStart + i - bytesPerPixel] : 0;
    sumNone += signedSize[value];
    sumSub += signedSize[(value - left) & 0xff];
    sumUp += signedSize[(value - above) & 0xff];
    sumAverage += signedSize[(value - ((left + above) >>> 1)) & 0xff];
    sumPaeth += signedSize[(value - paethPredictor(left, above, aboveLeft)) & 0xff];
  }
  sums[none] = sumNone;
  sums[sub] = sumSub;
  sums[up] = sumUp;
  sums[average] = sumAverage;
  sums[paeth] = sumPaeth;
}

/** Writes one row through the filter at out[at] (the filter's byte first). */
function writeFiltered(
  filter: number,
  rgba: Uint8Array,
  row: number,
  prior: Uint8Array,
  priorStart: number,
  rowBytes: number,
  out: Uint8Array,
  at: number,
): void {
  out[at++] = filter;
  for (let i = 0; i < rowBytes; i++) {
    const value = rgba[row + i];
    const left = i >= bytesPerPixel ? rgba[row + i - bytesPerPixel] : 0;
    const above = prior[priorStart + i];
    let predicted = 0;
    if (filter === sub) predicted = left;
    else if (filter === up) predicted = above;
    else if (filter === average) predicted = (left + above) >>> 1;
    else if (filter === paeth) predicted = paethPredictor(left, above, i >= bytesPerPixel ? prior[priorStart + i - bytesPerPixel] : 0);
    out[at + i] = (value - predicted) & 0xff;
  }
}

/** Whether a row equals the row above it, byte for byte: then "up" gives nothing but zeros. */
function repeatsRowAbove(rgba: Uint8Array, row: number, rowBytes: number): boolean {
  if (row === 0) return false;
  for (let i = 0; i < rowBytes; i++) if (rgba[row + i] !== rgba[row - rowBytes + i]) return false;
  return true;
}

/**
 * The image data of a PNG before compression: every row of straight RGBA,
 * led by the type of the filter chosen for it and passed through that filter.
 */
export function filteredScanlines(rgba: Uint8Array, width: number, height: number): Uint8Array {
  const rowBytes = width * bytesPerPixel;
  const out = new Uint8Array(height * (rowBytes + 1));
  const zeroRow = new Uint8Array(rowBytes);
  const sums = new Float64Array(filterCount);
  for (let y = 0; y < height; y++) {
    const row = y * rowBytes;
    const [prior, priorStart] = y === 0 ? [zeroRow, 0] : [rgba, row - rowBytes];
    let chosen = up;
    if (!repeatsRowAbove(rgba, row, rowBytes)) {
      filterSums(rgba, row, prior, priorStart, rowBytes, sums);
      chosen = none;
      for (let filter = sub; filter < filterCount; filter++) if (sums[filter] < sums[chosen]) chosen = filter;
    }
    writeFiltered(chosen, rgba, row, prior, priorStart, rowBytes, out, y * (rowBytes + 1));
  }
  return out;
}
