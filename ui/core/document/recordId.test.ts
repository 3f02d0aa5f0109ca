import { afterEach, describe, expect, it, vi } from 'vitest';
import { newId } from './recordId';

const uuidV4 = '[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}';

describe('newId', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it.each(['layer', 'frame', 'image', 'sel', 'variant'] as const)('gives %s-<uuid>', (prefix) => {
    expect(newId(prefix)).toMatch(new RegExp(`^${prefix}-${uuidV4}$`));
  });

  it('never repeats', () => {
    const ids = new Set(Array.from({ length: 200 }, () => newId('tag')));
    expect(ids.size).toBe(200);
  });

  it('falls back to random base-36 digits without a UUID source', () => {
    vi.stubGlobal('crypto', undefined);
    const id = newId('brush');
    expect(id).toMatch(/^brush-[0-9a-z]{24}$/);
    expect(newId('brush')).not.toBe(id);
  });
});
