/** A WebSocket client that hands out the bridge's replies one at a time, in arrival order. */
export class BridgeClient {
  private readonly replies: string[] = [];
  private readonly waiting: ((reply: string) => void)[] = [];

  private constructor(private readonly socket: WebSocket) {
    socket.addEventListener('message', (event: MessageEvent) => {
      const text = String(event.data);
      const waiter = this.waiting.shift();
      if (waiter) waiter(text);
      else this.replies.push(text);
    });
  }

  static connect(url: string): Promise<BridgeClient> {
    return new Promise((resolveClient, reject) => {
      const socket = new WebSocket(url);
      socket.addEventListener('open', () => resolveClient(new BridgeClient(socket)), { once: true });
      socket.addEventListener('error', () => reject(new Error(`cannot connect to ${url}`)), { once: true });
    });
  }

  send(frame: string | Uint8Array): void {
    this.socket.send(frame);
  }

  /** The next reply, parsed. */
  next(): Promise<unknown> {
    const ready = this.replies.shift();
    if (ready !== undefined) return Promise.resolve(JSON.parse(ready));
    return new Promise((resolveReply) => this.waiting.push((reply) => resolveReply(JSON.parse(reply))));
  }

  close(): void {
    this.socket.close();
  }
}
