import { exportScales } from '../core/document/exportRecipe';

/** The scale asked for (1 when none), one of the export scales. */
export function exportScaleOf(value: unknown): number {
  if (value === undefined || value === null) return 1;
  if (!exportScales.includes(value as 1)) throw new Error(`scale must be one of ${exportScales.join(', ')}`);
  return value as number;
}

/** Frame ids asked for: absent, or a list of texts. */
export function frameIdsOf(value: unknown): string[] | undefined {
  if (value === undefined || value === null) return undefined;
  if (!Array.isArray(value) || !value.every((id) => typeof id === 'string')) {
    throw new Error('frameIds must be an array of frame ids (see ulo_describe.frames)');
  }
  return value;
}
