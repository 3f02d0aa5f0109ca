import { describe, expect, it } from 'vitest';
import { EventHub } from './eventHub';
import { REQUEST_EVENT, reportRequestListeners } from './requestListenerReport';

describe('reportRequestListeners', () => {
  it('reports the first request listener and the removal of the last, once each', () => {
    const hub = new EventHub();
    const reports: boolean[] = [];
    const listen = reportRequestListeners(
      (event, handler) => hub.listen(event, handler),
      (listening) => reports.push(listening),
    );
    const seen: unknown[] = [];
    const first = listen(REQUEST_EVENT, (p) => seen.push(p));
    const second = listen(REQUEST_EVENT, () => {});
    const other = listen('ulo://open-files', () => {});
    expect(reports).toEqual([true]);

    hub.emit(REQUEST_EVENT, { id: 1 });
    first();
    first();
    other();
    expect(reports).toEqual([true]);
    second();
    expect(reports).toEqual([true, false]);
    hub.emit(REQUEST_EVENT, { id: 2 });
    expect(seen).toEqual([{ id: 1 }]);

    listen(REQUEST_EVENT, () => {});
    expect(reports).toEqual([true, false, true]);
  });
});
