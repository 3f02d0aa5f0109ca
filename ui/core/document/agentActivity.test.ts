import { describe, expect, it } from 'vitest';
import { countAgentOps } from './agentActivity';
import { createDocument } from './createDocument';

describe('countAgentOps', () => {
  it('adds counts, keeping the first time and moving the latest', () => {
    const document = createDocument(1, 1);
    countAgentOps(document, 3, '2024-05-01T10:00:00.000Z');
    countAgentOps(document, 4, '2024-05-01T11:30:00.250Z');
    expect(document.agent).toEqual({ ops: 7, firstAt: '2024-05-01T10:00:00.000Z', lastAt: '2024-05-01T11:30:00.250Z' });
  });

  it.each([0, -1, 2.5, NaN, Infinity])('ignores a count of %s', (n) => {
    const fresh = createDocument(1, 1);
    countAgentOps(fresh, n);
    expect('agent' in fresh).toBe(false);

    const counted = createDocument(1, 1);
    countAgentOps(counted, 2, '2024-05-01T10:00:00.000Z');
    countAgentOps(counted, n, '2024-06-01T10:00:00.000Z');
    expect(counted.agent).toEqual({ ops: 2, firstAt: '2024-05-01T10:00:00.000Z', lastAt: '2024-05-01T10:00:00.000Z' });
  });

  it('stamps the current time as ISO-8601 UTC with milliseconds by default', () => {
    const document = createDocument(1, 1);
    countAgentOps(document, 1);
    expect(document.agent!.firstAt).toMatch(/^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{3}Z$/);
  });
});
