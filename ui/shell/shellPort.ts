/** Removes an event handler that `listen` installed. */
export type UnlistenFn = () => void;

export type EventHandler = (payload: unknown) => void;

export type ShellKind = 'host' | 'browser' | 'fake';

/**
 * The interface's one road to the native host. `invoke` settles with the
 * command's JSON result or rejects with the host's plain message string;
 * byte buffers go in and come back as `Uint8Array` (how they travel is the
 * shell's own business). `listen` subscribes to a host event and returns its
 * unlisten function.
 */
export interface ShellPort {
  readonly kind: ShellKind;
  invoke(cmd: string, args?: Record<string, unknown>): Promise<unknown>;
  listen(event: string, handler: EventHandler): UnlistenFn;
}
