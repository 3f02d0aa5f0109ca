/** The name under which the agent programs know the editor's own tool server. */
export const toolServerName = 'uloeditor';
