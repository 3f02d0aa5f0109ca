import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer } from '../document/documentFixtures';
import { History } from '../document/history';
import { dispatchOp } from './dispatchOp';
import { opRegistry } from './opRegistry';
import type { OpResult } from './opResult';

function dispatchOnFreshDocument(op: { op: string }): OpResult {
  return dispatchOp(new History(fixtureDocument({ layers: [layer('bg')] })), op);
}

describe('dispatchOp', () => {
  it('hands every registered op to an executor that knows it', () => {
    const unknown = opRegistry
      .map((entry) => ({ name: entry.name, result: dispatchOnFreshDocument({ op: entry.name }) }))
      .filter(({ result }) => !result.ok && result.error.startsWith('unknown op'))
      .map(({ name }) => name);
    expect(unknown).toEqual([]);
  });

  it('refuses a name outside the registry as unknown, changing nothing', () => {
    const history = new History(fixtureDocument({ layers: [layer('bg')] }));
    expect(dispatchOp(history, { op: 'paintEverything', layerId: 'bg' })).toEqual({
      ok: false,
      error: 'unknown op: paintEverything',
    });
    expect(history.revision).toBe(0);
    expect(history.doc.layers).toEqual([layer('bg')]);
  });
});
