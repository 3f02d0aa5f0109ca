import { describe, expect, it } from 'vitest';
import { fixtureDocument, layer } from '../document/documentFixtures';
import { History } from '../document/history';
import { dispatchOp } from './dispatchOp';
import { familyExecutors } from './opExecutors';
import { opRegistry } from './opRegistry';

describe('dispatchOp', () => {
  it('refuses every op whose family has no executor yet as unknown, changing nothing', () => {
    const history = new History(fixtureDocument({ layers: [layer('bg')] }));
    for (const entry of opRegistry.filter((candidate) => !familyExecutors.has(candidate.family))) {
      expect(dispatchOp(history, { op: entry.name, layerId: 'bg' })).toEqual({
        ok: false,
        error: `unknown op: ${entry.name}`,
      });
    }
    expect(history.revision).toBe(0);
    expect(history.doc.layers).toEqual([layer('bg')]);
  });
});
