import { sanitizeFileStem } from './fileStem';
import type { Palette } from './palette';
import { listVariants } from './paletteVariant';

export interface VariantExportFile {
  /** null for the base colours. */
  variantId: string | null;
  name: string;
  filename: string;
}

export interface VariantExportFiles {
  items: VariantExportFile[];
  /** The first file name that repeats an earlier one (ignoring case), or null. */
  collision: string | null;
}

/**
 * The files of a per-variant export: the base colours as "{title}.{ext}" and
 * each variant as "{title}_{variant}.{ext}", both names made safe for files.
 */
export function variantExportFiles(palette: Palette, title: string, extension = 'png'): VariantExportFiles {
  const stem = sanitizeFileStem(title) || 'untitled';
  const items: VariantExportFile[] = [{ variantId: null, name: title, filename: `${stem}.${extension}` }];
  for (const variant of listVariants(palette)) {
    items.push({
      variantId: variant.id,
      name: variant.name,
      filename: `${stem}_${sanitizeFileStem(variant.name)}.${extension}`,
    });
  }
  const seen = new Set<string>();
  let collision: string | null = null;
  for (const item of items) {
    const folded = item.filename.toLowerCase();
    if (seen.has(folded)) {
      collision = item.filename;
      break;
    }
    seen.add(folded);
  }
  return { items, collision };
}
