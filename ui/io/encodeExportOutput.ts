import { encodePng } from './encodePng';
import type { ExportOutput } from './planExportRecipe';

/** The bytes of the file an export output becomes: the PNG of its pixels, its bytes, or its text as UTF-8. */
export function encodeExportOutput(output: ExportOutput): Uint8Array {
  switch (output.kind) {
    case 'png':
      return encodePng(output.rgba, output.width, output.height);
    case 'bytes':
      return output.bytes;
    case 'text':
      return new TextEncoder().encode(output.text);
  }
}
