/** The name an op gives a new deformer: its own when a non-empty text, else the fallback. */
export function givenDeformerName(name: unknown, fallback: string): string {
  return typeof name === 'string' && name !== '' ? name : fallback;
}
