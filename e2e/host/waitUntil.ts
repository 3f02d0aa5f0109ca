const sleep = (ms: number) => new Promise((resolve) => setTimeout(resolve, ms));

/** Waits until `read` gives a value `holds` accepts; the last value read comes back either way. */
export async function until<T>(read: () => T | Promise<T>, holds: (value: T) => boolean, attempts = 300): Promise<T> {
  let value = await read();
  for (let attempt = 0; attempt < attempts && !holds(value); attempt++) {
    await sleep(100);
    value = await read();
  }
  return value;
}
