/**
 * Waits for the page's next task, so that input and painting due meanwhile come first: the way
 * long work made in slices lets the window go on between them. A posted message, not a timer,
 * which browsers hold back to 4 ms once timers nest.
 */
export function nextTask(): Promise<void> {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => {
      channel.port1.close();
      resolve();
    };
    channel.port2.postMessage(null);
  });
}
