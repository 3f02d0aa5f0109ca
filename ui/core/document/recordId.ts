/** The prefixes of record identifiers. */
export type IdPrefix =
  | 'layer'
  | 'frame'
  | 'image'
  | 'clip'
  | 'tween'
  | 'tag'
  | 'ramp'
  | 'slice'
  | 'sel'
  | 'terrain'
  | 'variant'
  | 'deformer'
  | 'brush';

const fallbackDigitCount = 24;

/** The one random source of the document core; base-36 digits stand in where no UUID source exists. */
function randomIdText(): string {
  const source = globalThis.crypto as Crypto | undefined;
  if (typeof source?.randomUUID === 'function') return source.randomUUID();
  let digits = '';
  while (digits.length < fallbackDigitCount) digits += Math.floor(Math.random() * 36).toString(36);
  return digits;
}

/** A new record id: the prefix, a hyphen and a random UUID. */
export function newId(prefix: IdPrefix): string {
  return `${prefix}-${randomIdText()}`;
}
