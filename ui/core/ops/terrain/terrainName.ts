import { hasOpKey, opField, type Op } from '../op';

/**
 * The name a terrain op settles on: the fallback when the op sends no name,
 * else the given text trimmed. A name that is sent must be non-blank text;
 * null counts as sent.
 */
export function terrainName(op: Op, fallback: string): { name: string } | { error: string } {
  if (!hasOpKey(op, 'name')) return { name: fallback };
  const name = opField(op, 'name');
  if (typeof name !== 'string') {
    const type = typeof name === 'number' || typeof name === 'boolean' ? typeof name : 'object';
    return { error: `terrain name must be a string, got: ${type}` };
  }
  const trimmed = name.trim();
  return trimmed === '' ? { error: 'terrain name must not be empty' } : { name: trimmed };
}
