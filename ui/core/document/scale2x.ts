/**
 * Doubles an index image with the Scale2x (EPX) rule, which keeps edges and
 * one-pixel lines crisp instead of blurring or blocking them. Neighbours
 * outside the image count as the pixel itself.
 */
export function scale2x(pixels: Uint8Array, width: number, height: number): Uint8Array {
  const outWidth = width * 2;
  const out = new Uint8Array(outWidth * height * 2);
  for (let y = 0; y < height; y++) {
    for (let x = 0; x < width; x++) {
      const p = pixels[y * width + x];
      const up = y > 0 ? pixels[(y - 1) * width + x] : p;
      const left = x > 0 ? pixels[y * width + x - 1] : p;
      const right = x < width - 1 ? pixels[y * width + x + 1] : p;
      const down = y < height - 1 ? pixels[(y + 1) * width + x] : p;
      let topLeft = p;
      let topRight = p;
      let bottomLeft = p;
      let bottomRight = p;
      if (up !== down && left !== right) {
        if (left === up) topLeft = left;
        if (up === right) topRight = right;
        if (left === down) bottomLeft = left;
        if (down === right) bottomRight = right;
      }
      const top = y * 2 * outWidth + x * 2;
      out[top] = topLeft;
      out[top + 1] = topRight;
      out[top + outWidth] = bottomLeft;
      out[top + outWidth + 1] = bottomRight;
    }
  }
  return out;
}
