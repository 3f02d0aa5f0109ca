import { useEffect, useRef } from 'react';
import type { BridgeContext } from '../editor/bridgeContext';
import { listenForAgentRequests } from './agentRequestListener';

/**
 * Answers agents' requests while the component is mounted. The listener is installed once; each
 * request sees the context of the latest render, so the active tab, the selection and the
 * callbacks are always current.
 */
export function useMcpBridge(context: BridgeContext): void {
  const latest = useRef(context);
  useEffect(() => {
    latest.current = context;
  });
  useEffect(() => {
    const unlisten = listenForAgentRequests(() => latest.current);
    return () => unlisten?.();
  }, []);
}
