import { describe, expect, it } from 'vitest';
import { modelDisplayName } from './modelDisplayName';

describe('modelDisplayName', () => {
  it.each([
    ['claude-fable-5', 'Fable 5'],
    ['claude-opus-4-1-20250805', 'Opus 4.1'],
    ['claude-sonnet-4-5', 'Sonnet 4.5'],
    ['Claude-Haiku-3-5-20241022', 'Haiku 3.5'],
    ['claude-opus-fable-2', 'Fable 2'],
    ['opus', 'Opus'],
    ['sonnet-20250514', 'Sonnet'],
    ['gpt-5-codex', 'gpt-5-codex'],
    ['', ''],
  ])('%s is shown as %s', (id, shown) => {
    expect(modelDisplayName(id)).toBe(shown);
  });
});
