/*
 * What a large tool request costs on its way into the real window: `ulo_apply_ops` requests of 1 to
 * 16 MB (one drawPixels op on a layer that does not exist, so the page refuses it after reading it),
 * sent through the loopback tool server, beside `JSON.parse` of the same text in the page, which is
 * the least any road into the page must spend. The host hands each request to the page as JSON text
 * that the page parses; both columns per megabyte should stay flat as the size grows. Needs a
 * display (make bench runs it under Xvfb when there is none).
 */
import { endpointOf } from '../e2e/host/toolServerEndpoint';
import { WebDriverSession } from '../e2e/host/webDriverSession';

const sizesMB = [1, 2, 4, 8, 16];
const rounds = 3;

/** A refused `ulo_apply_ops` call of about `megabytes` MB. */
function requestText(megabytes: number): string {
  const pixel = { x: 12, y: 34, color: '#0a0b0c' };
  const count = Math.round((megabytes * 1_000_000) / (JSON.stringify(pixel).length + 1));
  const pixels = Array.from({ length: count }, (_, k) => ({ ...pixel, x: k % 64 }));
  return JSON.stringify({
    jsonrpc: '2.0',
    id: 1,
    method: 'tools/call',
    params: { name: 'ulo_apply_ops', arguments: { ops: [{ op: 'drawPixels', layerId: 'nope', pixels }] } },
  });
}

async function roundTrip(url: string, body: string): Promise<number> {
  const started = performance.now();
  const response = await fetch(url, { method: 'POST', headers: { 'content-type': 'application/json' }, body });
  const answer = (await response.json()) as { result?: { isError?: boolean } };
  if (answer.result?.isError !== true) throw new Error(`the request was not refused: ${JSON.stringify(answer).slice(0, 200)}`);
  return performance.now() - started;
}

const median = (values: number[]) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const editor = await WebDriverSession.start();
try {
  const { url } = await endpointOf(editor);
  await roundTrip(url, requestText(0.1));
  console.log(`median of ${rounds} rounds; the page's JSON.parse of the same text as the reference`);
  console.log('size (MB)   request ms   ms/MB   JSON.parse ms   ms/MB   request / parse');
  for (const megabytes of sizesMB) {
    const text = requestText(megabytes);
    const requests: number[] = [];
    for (let round = 0; round < rounds; round++) requests.push(await roundTrip(url, text));
    const parses = await editor.run<number[]>(
      `const [text, rounds] = args;
       const times = [];
       for (let round = 0; round < rounds; round++) {
         const started = performance.now();
         JSON.parse(text);
         times.push(performance.now() - started);
       }
       return times;`,
      text,
      rounds,
    );
    const request = median(requests);
    const parse = median(parses);
    const size = text.length / 1_000_000;
    console.log(
      `${size.toFixed(1).padStart(9)}   ${request.toFixed(0).padStart(10)}   ${(request / size).toFixed(0).padStart(5)}` +
        `   ${parse.toFixed(0).padStart(13)}   ${(parse / size).toFixed(0).padStart(5)}   ${(request / parse).toFixed(1).padStart(15)}`,
    );
  }
} finally {
  await editor.close();
}
