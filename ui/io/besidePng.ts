/** The path of a file beside a PNG: its final ".png" (any case) replaced by `extension`. */
export function besidePng(pngPath: string, extension: string): string {
  return pngPath.replace(/\.png$/i, '') + extension;
}
