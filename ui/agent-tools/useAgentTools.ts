import { useEffect, useState, type RefObject } from 'react';
import type { DocumentTabs } from '../editor/documentTabs';
import type { EditorApi } from '../editor/editorApi';
import { createAgentHost } from './agentHost';
import { agentHostWindow, type AgentFloatSlot } from './agentHostWindow';
import { useMcpBridge } from './useMcpBridge';

/**
 * Puts the window's agent tools in place: the agent host over the tabs goes into the slot the
 * editor hands to agents, and the listener answers the requests the host forwards. Files an agent
 * opens or saves keep their floating windows through `floatSlot`, as the user's own do.
 */
export function useAgentTools(
  editor: EditorApi,
  tabs: DocumentTabs,
  hostSlotRef: RefObject<unknown>,
  floatSlot: RefObject<AgentFloatSlot>,
): void {
  const [host] = useState(() => createAgentHost(agentHostWindow(editor, tabs, () => floatSlot.current)));
  useEffect(() => {
    hostSlotRef.current = host;
  }, [host, hostSlotRef]);
  useMcpBridge(editor.bridgeContext());
}
