import { describe, expect, it } from 'vitest';
import type { DeformerParams } from '../document/deformer';
import { nestedLists, nestedRecords } from '../document/hostileValueFixtures';
import { resolveDeformerParams } from './resolveDeformerParams';

const saved: DeformerParams = { kind: 'rotate', degrees: 45 };
const document = { deformers: [{ id: 'deformer-1', name: 'tilt', params: saved }] };

describe('resolveDeformerParams', () => {
  it('answers the saved parameters as stored, or valid inline ones', () => {
    expect(resolveDeformerParams(document, 'deformer-1', undefined)).toBe(saved);
    const inline = { kind: 'rotate', degrees: -30 };
    expect(resolveDeformerParams(document, undefined, inline)).toBe(inline);
  });

  it.each([
    ['both', 'deformer-1', saved, 'provide either deformerId or params, not both'],
    ['an unknown id', 'deformer-9', undefined, 'unknown deformer: deformer-9'],
    ['neither', undefined, undefined, 'need deformerId or params'],
    ['an empty id and no params', '', undefined, 'need deformerId or params'],
    ['a number as id', 7, undefined, 'deformerId must be a string: 7'],
  ])('refuses %s', (_, deformerId, params, message) => {
    expect(resolveDeformerParams(document, deformerId, params)).toBe(message);
  });

  it('passes on the validation message of bad inline parameters', () => {
    const result = resolveDeformerParams(document, '', { kind: 'spin' });
    expect(typeof result).toBe('string');
  });

  it('refuses inline parameters that nest deeper than a copy can follow, in any field', () => {
    const refusal = 'deformer params nest too deeply (at most 32 levels)';
    expect(resolveDeformerParams(document, undefined, { kind: 'rotate', degrees: 5, note: nestedLists(5000) })).toBe(refusal);
    expect(resolveDeformerParams(document, undefined, { kind: 'rotate', degrees: 5, note: nestedRecords(31) })).toBe(refusal);
    const deepestAccepted = { kind: 'rotate', degrees: 5, note: nestedRecords(30) };
    expect(resolveDeformerParams(document, undefined, deepestAccepted)).toBe(deepestAccepted);
  });
});
