import { describe, expect, it } from 'vitest';
import { compositeCommand } from './compositeCommand';
import { fixtureDocument } from './documentFixtures';
import type { HistoryCommand } from './historyCommand';

describe('compositeCommand', () => {
  it('does its steps in order and undoes them in reverse', () => {
    const calls: string[] = [];
    const step = (name: string): HistoryCommand => ({
      name,
      do: () => void calls.push(`do ${name}`),
      undo: () => void calls.push(`undo ${name}`),
    });
    const steps = [step('pixelDelta'), step('addLayer')];
    const command = compositeCommand(steps, 'pasteLayers');
    steps.push(step('late'));
    const document = fixtureDocument();
    command.do(document);
    command.undo(document);
    expect(command.name).toBe('pasteLayers');
    expect(compositeCommand([]).name).toBe('composite');
    expect(calls).toEqual(['do pixelDelta', 'do addLayer', 'undo addLayer', 'undo pixelDelta']);
  });
});
