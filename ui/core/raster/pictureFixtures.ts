/** Small pictures for tests, written as rows of base-36 digits with "." for slot 0. */

export interface Picture {
  pixels: Uint8Array;
  width: number;
  height: number;
}

export function picture(rows: readonly string[]): Picture {
  const width = rows[0].length;
  const pixels = new Uint8Array(width * rows.length);
  rows.forEach((row, y) => {
    for (let x = 0; x < width; x++) pixels[y * width + x] = row[x] === '.' ? 0 : parseInt(row[x], 36);
  });
  return { pixels, width, height: rows.length };
}

export function rowsOf(pixels: Uint8Array, width: number): string[] {
  const rows: string[] = [];
  for (let y = 0; y * width < pixels.length; y++) {
    const row = Array.from(pixels.subarray(y * width, (y + 1) * width));
    rows.push(row.map((index) => (index === 0 ? '.' : index.toString(36))).join(''));
  }
  return rows;
}

/** A picture whose every pixel holds its own non-zero index (1, 2, 3, … wrapping after 255). */
export function numberedPicture(width: number, height: number): Picture {
  return { pixels: Uint8Array.from({ length: width * height }, (_, i) => (i % 255) + 1), width, height };
}

export function countNonZero(pixels: Uint8Array): number {
  return pixels.reduce((sum, index) => sum + (index === 0 ? 0 : 1), 0);
}
